#pragma once

// IPv4 addresses as numbers in host order: the most significant byte is the first number of the dotted text.

#include <cstdint>
#include <cstdio>
#include <string>

namespace tavdex::netdiscovery {

inline constexpr std::uint32_t kAnyAddress = 0;
inline constexpr std::uint32_t kNoAddress = 0xFFFFFFFF;
inline constexpr std::uint32_t kLoopbackAddress = 0x7F000001;

/// Where multicast DNS listens: 224.0.0.251.
inline constexpr std::uint32_t kMulticastDnsGroup = 0xE00000FB;
inline constexpr std::uint16_t kMulticastDnsPort = 5353;

constexpr bool isClassA(std::uint32_t address)
{
    return address >> 31 == 0b0;
}

constexpr bool isClassB(std::uint32_t address)
{
    return address >> 30 == 0b10;
}

constexpr bool isClassC(std::uint32_t address)
{
    return address >> 29 == 0b110;
}

/// The netmask of the address's class; 0 for a multicast or reserved address.
constexpr std::uint32_t getDefaultNetmask(std::uint32_t address)
{
    if (isClassA(address))
        return 0xFF000000;
    if (isClassB(address))
        return 0xFFFF0000;
    return isClassC(address) ? 0xFFFFFF00 : 0;
}

/// For a text of at most 15 characters: a longer one is cut.
template <class... Values>
std::string printToBuffer16(const char* format, Values... values)
{
    char buffer[sizeof "255.255.255.255"];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

inline std::string formatAddress(std::uint32_t address)
{
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>(address >> shift); };
    return printToBuffer16("%d.%d.%d.%d", byte(24), byte(16), byte(8), byte(0));
}

} // namespace tavdex::netdiscovery
