#pragma once

#include "foundation/text/XmlElements.h"

namespace tavdex::netdiscovery {

/// The elements of the component's parameters, connection texts and records.
namespace element {

inline constexpr char AdapterName[] = "ADAPTERNAME";
inline constexpr char AdapterPort[] = "ADAPTERPORT";
inline constexpr char BroadcastAddress[] = "BROADCASTADDRESS";
inline constexpr char Configured[] = "CONFIGURED";
inline constexpr char Ena[] = "ENA";
inline constexpr char IpAddress[] = "IPADDRESS";
inline constexpr char IpNetmask[] = "IPNETMASK";
inline constexpr char IpPort[] = "IPPORT";
inline constexpr char Ipv6[] = "IPV6";
inline constexpr char LocalSubnets[] = "LocalSubnets";
inline constexpr char MacLaa[] = "MACLAA";
inline constexpr char MacUaa[] = "MACUAA";
inline constexpr char PortRangeMax[] = "PORTRANGEMAX";
inline constexpr char PortRangeMin[] = "PORTRANGEMIN";
inline constexpr char ProtocolVersion[] = "PROTOCOLVERSION";
inline constexpr char RemoteSubnets[] = "RemoteSubnets";
inline constexpr char SenderAddress[] = "SENDERADDRESS";
inline constexpr char SubnetAddress[] = "SUBNETADDRESS";
inline constexpr char Timeout[] = "TIMEOUT";
inline constexpr char TwainSupported[] = "twain_supported";
inline constexpr char Unicast[] = "UNICAST";
inline constexpr char UnicastAddress[] = "UnicastAddress";

} // namespace element

/// An element that is absent reads as empty.
inline std::string valueOf(std::string_view text, std::string_view name)
{
    return std::string(findXmlElement(text, name).value_or(""));
}

inline bool isSwitchedOn(std::string_view text, std::string_view name)
{
    return findXmlElement(text, name) == "1";
}

inline bool isMacElement(std::string_view name)
{
    return name == element::MacLaa || name == element::MacUaa;
}

} // namespace tavdex::netdiscovery
