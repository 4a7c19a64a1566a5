#pragma once

#include "foundation/Data.h"
#include "netdiscovery/ip/Address.h"

#include <memory>

namespace tavdex::netdiscovery {

/// Owns one socket. A call that fails throws a `WinSockException`, unless the socket has been closed.
///
/// One thread may receive while another sends, but `close` and the destructor run beside no other call: by the time
/// that call used the handle, the host program might have been given the same value for a socket of its own.
class Socket : NonCopyable
{
public:
    static constexpr std::uint16_t kNoFamily = 0xFFFF;

    virtual ~Socket() = 0;
    virtual void connect(const SocketAddress& /*address*/) {}
    /// Both leave the number of bytes sent and a status of success in the data.
    virtual void send(Data& data);
    virtual void sendTo(const SocketAddress& address, Data& data);
    virtual void bind(const SocketAddress& address);
    virtual void listen(std::uint32_t backlog);
    virtual void spareOperation() {}
    virtual void setNonBlocking(bool on);
    virtual void setBroadcast(bool on);
    virtual void close();
    /// Both answer null once the socket is closed.
    virtual std::unique_ptr<Data> receive() { return nullptr; }
    virtual std::unique_ptr<Data> receiveFrom(SocketAddress& /*from*/) { return nullptr; }
    /// Throws the thread's last socket error.
    virtual void raiseError();
    virtual SOCKET getHandle() { return handle_; }
    virtual std::uint16_t getLocalPort() { return 0; }
    virtual std::string getLocalAddressText() { return " "; }
    virtual std::uint32_t getLocalAddress() { return 0; }
    virtual void shutdown(std::uint32_t how);
    virtual void setSendTimeout(Milliseconds timeout);
    virtual std::uint16_t getSocketFamily() { return kNoFamily; }

    /// True as soon as there is something to receive, and false when the time is up.
    bool waitUntilReadable(Milliseconds limit);

protected:
    Socket(int family, int type, int protocol);

    /// Raises the error of a call that answered SOCKET_ERROR. True for any other answer.
    bool check(int result);

    const IpLibrary& ip_ = IpLibrary::getInstance();

private:
    void setOption(int option, std::uint32_t value);
    void noteSent(Data& data, int result);

    SOCKET handle_;
    bool closing_ = false;
};

class UdpSocket : public Socket
{
public:
    // A longer datagram is dropped with WSAEMSGSIZE.
    static constexpr std::size_t kReceiveSize = 4096;
    static constexpr std::size_t kReceiveFromSize = 8192;

    UdpSocket() : UdpSocket(AF_INET) {}
    /// Of the address's family. It is neither bound nor connected to it.
    explicit UdpSocket(const SocketAddress& address) : UdpSocket(getFamily(address)) {}

    void connect(const SocketAddress& address) override;
    std::unique_ptr<Data> receive() override;
    std::unique_ptr<Data> receiveFrom(SocketAddress& from) override;
    std::uint16_t getLocalPort() override { return getPort(getBoundAddress()); }
    std::string getLocalAddressText() override { return formatSockaddr(getBoundAddress()); }
    std::uint32_t getLocalAddress() override { return getAddress(getBoundAddress()); }
    std::uint16_t getSocketFamily() override { return family_; }

    /// Lets multicast leave through the interface that has this IPv4 address, or this IPv6 address's zone. Where there
    /// is no such interface, the choice stays the system's.
    void preferMulticastInterface(const SocketAddress& address);

private:
    explicit UdpSocket(std::uint16_t family) : Socket(family, SOCK_DGRAM, IPPROTO_UDP), family_(family) {}

    SocketAddress getBoundAddress();
    std::unique_ptr<Data> received(const char* buffer, int result);

    std::uint16_t family_;
};

} // namespace tavdex::netdiscovery
