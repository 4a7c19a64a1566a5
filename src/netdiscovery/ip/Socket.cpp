#include "netdiscovery/ip/Socket.h"

namespace tavdex::netdiscovery {
namespace {

const char* charsOf(const Data& data)
{
    return asText(data.bytes()).data();
}

int sizeOf(const Data& data)
{
    return static_cast<int>(data.getSize());
}

} // namespace

Socket::Socket(int family, int type, int protocol) : handle_(ip_.socket(family, type, protocol))
{
    if (handle_ == INVALID_SOCKET)
        Socket::raiseError();
}

Socket::~Socket()
{
    Socket::close();
}

void Socket::send(Data& data)
{
    noteSent(data, ip_.send(handle_, charsOf(data), sizeOf(data), 0));
}

void Socket::sendTo(const SocketAddress& address, Data& data)
{
    noteSent(data, ip_.sendto(handle_, charsOf(data), sizeOf(data), 0, &address.any, getSockaddrLength(address)));
}

void Socket::noteSent(Data& data, int result)
{
    const bool sent = check(result);
    data.setCount(sent ? result : 0);
    data.setStatus(sent ? ERROR_SUCCESS : WSAENOTSOCK);
}

void Socket::bind(const SocketAddress& address)
{
    check(ip_.bind(handle_, &address.any, getSockaddrLength(address)));
}

void Socket::listen(std::uint32_t backlog)
{
    check(ip_.listen(handle_, static_cast<int>(backlog)));
}

void Socket::setNonBlocking(bool on)
{
    u_long value = on;
    check(ip_.ioctlsocket(handle_, FIONBIO, &value));
}

void Socket::setBroadcast(bool on)
{
    setOption(SO_BROADCAST, on);
}

void Socket::setSendTimeout(Milliseconds timeout)
{
    setOption(SO_SNDTIMEO, timeout);
}

void Socket::setOption(int option, std::uint32_t value)
{
    check(ip_.setsockopt(handle_, SOL_SOCKET, option, reinterpret_cast<const char*>(&value), sizeof value));
}

void Socket::shutdown(std::uint32_t how)
{
    check(ip_.shutdown(handle_, static_cast<int>(how)));
}

void Socket::close()
{
    closing_ = true;
    if (handle_ != INVALID_SOCKET)
        ip_.closesocket(std::exchange(handle_, INVALID_SOCKET));
}

bool Socket::waitUntilReadable(Milliseconds limit)
{
    constexpr Milliseconds kSecond = 1000;
    constexpr std::uint32_t kMicrosecondsPerMillisecond = 1000;

    fd_set readable{1, {handle_}};
    TIMEVAL time{static_cast<long>(limit / kSecond), static_cast<long>(limit % kSecond * kMicrosecondsPerMillisecond)};
    const int ready = ip_.select(0, &readable, nullptr, nullptr, &time);
    return check(ready) && ready > 0;
}

void Socket::raiseError()
{
    if (closing_)
        return;
    const int error = ip_.WSAGetLastError();
    throw WinSockException("Socket", error);
}

bool Socket::check(int result)
{
    if (result == SOCKET_ERROR)
        raiseError();
    return result != SOCKET_ERROR;
}

void UdpSocket::connect(const SocketAddress& address)
{
    check(ip_.connect(getHandle(), &address.any, getSockaddrLength(address)));
}

std::unique_ptr<Data> UdpSocket::receive()
{
    char buffer[kReceiveSize];
    return received(buffer, ip_.recv(getHandle(), buffer, sizeof buffer, 0));
}

std::unique_ptr<Data> UdpSocket::receiveFrom(SocketAddress& from)
{
    char buffer[kReceiveFromSize];
    int length = getSockaddrStorageLength();
    return received(buffer, ip_.recvfrom(getHandle(), buffer, sizeof buffer, 0, &from.any, &length));
}

std::unique_ptr<Data> UdpSocket::received(const char* buffer, int result)
{
    if (!check(result))
        return nullptr;
    return std::make_unique<Data>(asBytes({buffer, static_cast<std::size_t>(result)}));
}

SocketAddress UdpSocket::getBoundAddress()
{
    SocketAddress address;
    int length = getSockaddrStorageLength();
    check(ip_.getsockname(getHandle(), &address.any, &length));
    return address;
}

void UdpSocket::preferMulticastInterface(const SocketAddress& address)
{
    const auto choose = [this](int level, int option, DWORD value) {
        ip_.setsockopt(getHandle(), level, option, reinterpret_cast<const char*>(&value), sizeof value);
    };

    if (getFamily(address) == AF_INET6)
        choose(IPPROTO_IPV6, IPV6_MULTICAST_IF, address.v6.sin6_scope_id);
    else
        choose(IPPROTO_IP, IP_MULTICAST_IF, ip_.htonl(getAddress(address)));
}

} // namespace tavdex::netdiscovery
