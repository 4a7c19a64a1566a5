#include "netdiscovery/ip/Address.h"

#include <algorithm>
#include <cstring>

namespace tavdex::netdiscovery {
namespace {

constexpr std::size_t kAddressTextSize = 129;

/// The first address of a name, in any family. Needs Windows XP.
std::optional<SocketAddress> lookUp(const std::string& name, const char* port)
{
    const IpLibrary& ip = IpLibrary::getInstance();
    const addrinfo hints{};
    addrinfo* results = nullptr;
    if (ip.getaddrinfo(name.c_str(), port, &hints, &results) != 0 || !results)
        return std::nullopt;

    SocketAddress address;
    std::memcpy(&address.storage, results->ai_addr, std::min(results->ai_addrlen, sizeof address));
    ip.freeaddrinfo(results);
    return address;
}

} // namespace

int getSockaddrLength(const SocketAddress& address)
{
    return getFamily(address) == AF_INET ? getSockaddrInLength() : getSockaddrIn6Length();
}

void initSockaddrIn(sockaddr_in& socketAddress)
{
    socketAddress = {};
    socketAddress.sin_family = AF_INET;
}

void makeSockaddrIn(sockaddr_in& socketAddress, std::uint32_t address, std::uint16_t port)
{
    const IpLibrary& ip = IpLibrary::getInstance();
    initSockaddrIn(socketAddress);
    socketAddress.sin_port = ip.htons(port);
    socketAddress.sin_addr.s_addr = ip.htonl(address);
}

SocketAddress makeSockaddrIn(std::uint32_t address, std::uint16_t port)
{
    SocketAddress socketAddress;
    makeSockaddrIn(socketAddress.v4, address, port);
    return socketAddress;
}

void copySockaddrIn(sockaddr_in& to, const sockaddr_in& from)
{
    to = from;
}

SocketAddress makeSockaddr(const std::string& address, std::uint16_t port)
{
    if (OsVersion::getInstance().isXpOrLater())
        return lookUp(address, std::to_string(port).c_str()).value_or(SocketAddress());

    const IpLibrary& ip = IpLibrary::getInstance();
    SocketAddress socketAddress;
    int length = getSockaddrStorageLength();
    ip.WSAStringToAddressA(std::string(address).data(), AF_INET, nullptr, &socketAddress.any, &length);
    socketAddress.v4.sin_port = ip.htons(port);
    return socketAddress;
}

std::uint16_t getFamily(const SocketAddress& address)
{
    return address.any.sa_family;
}

std::uint16_t getPort(const SocketAddress& address)
{
    static_assert(offsetof(sockaddr_in, sin_port) == offsetof(sockaddr_in6, sin6_port));
    return IpLibrary::getInstance().ntohs(address.v4.sin_port);
}

std::uint32_t getAddress(const SocketAddress& address)
{
    return getFamily(address) == AF_INET ? IpLibrary::getInstance().ntohl(address.v4.sin_addr.s_addr) : 0;
}

std::uint32_t parseAddress(const std::string& text)
{
    const IpLibrary& ip = IpLibrary::getInstance();
    return ip.ntohl(ip.inet_addr(text.c_str()));
}

std::string formatSockaddr(SocketAddress address)
{
    address.v4.sin_port = 0;
    char text[kAddressTextSize];
    DWORD size = sizeof text;
    const IpLibrary& ip = IpLibrary::getInstance();
    return ip.WSAAddressToStringA(&address.any, getSockaddrLength(address), nullptr, text, &size) == 0 ? text : "";
}

std::vector<std::uint32_t> getHostAddresses(const char* name)
{
    const IpLibrary& ip = IpLibrary::getInstance();
    const hostent* host = ip.gethostbyname(name);
    if (!host || host->h_length != sizeof(in_addr))
        return {};

    std::vector<std::uint32_t> addresses;
    for (char** entry = host->h_addr_list; *entry; ++entry) {
        in_addr address;
        std::memcpy(&address, *entry, sizeof address);
        addresses.push_back(ip.ntohl(address.s_addr));
    }
    return addresses;
}

bool resolveAddressText(const std::string& name, std::string& address)
{
    if (OsVersion::getInstance().isXpOrLater()) {
        const auto found = lookUp(name, nullptr);
        if (found)
            address = formatSockaddr(*found);
        return found.has_value();
    }

    const auto found = getHostAddresses(name.c_str());
    if (!found.empty())
        address = formatAddress(found.front());
    return !found.empty();
}

} // namespace tavdex::netdiscovery
