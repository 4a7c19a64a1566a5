#pragma once

// Between numbers, texts and socket addresses. Numbers are in host order. What calls Windows Sockets throws when the
// `IpLibrary` cannot be built.

#include "netdiscovery/ip/IpLibrary.h"
#include "netdiscovery/ip/Ipv4.h"

#include <vector>

namespace tavdex::netdiscovery {

/// An address of either family, with a port. A new one is all zero.
union SocketAddress {
    sockaddr_storage storage{};
    sockaddr any;
    sockaddr_in v4;
    sockaddr_in6 v6;
};

constexpr int getSockaddrInLength()
{
    return sizeof(sockaddr_in);
}

constexpr int getSockaddrIn6Length()
{
    return sizeof(sockaddr_in6);
}

constexpr int getSockaddrStorageLength()
{
    return sizeof(SocketAddress);
}

/// The length that goes with the address's family.
int getSockaddrLength(const SocketAddress& address);

void initSockaddrIn(sockaddr_in& socketAddress);
void makeSockaddrIn(sockaddr_in& socketAddress, std::uint32_t address, std::uint16_t port);
SocketAddress makeSockaddrIn(std::uint32_t address, std::uint16_t port);
void copySockaddrIn(sockaddr_in& to, const sockaddr_in& from);
/// From an address text of either family, or a host name; all zero when it is neither.
SocketAddress makeSockaddr(const std::string& address, std::uint16_t port);

std::uint16_t getFamily(const SocketAddress& address);
std::uint16_t getPort(const SocketAddress& address);
/// 0 for an address that is not IPv4.
std::uint32_t getAddress(const SocketAddress& address);

/// `kNoAddress` for a text that is no dotted address.
std::uint32_t parseAddress(const std::string& text);
/// Without the port. An IPv6 text carries its zone after a "%".
std::string formatSockaddr(SocketAddress address);

/// The IPv4 addresses of a host name; none when it is unknown.
std::vector<std::uint32_t> getHostAddresses(const char* name);
/// Turns a host name or an address text into the text of its first address. False leaves `address` alone.
bool resolveAddressText(const std::string& name, std::string& address);

} // namespace tavdex::netdiscovery
