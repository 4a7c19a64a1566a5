#pragma once

#include "netdiscovery/ip/Socket.h"
#include "support/Journal.h"

#include <stdexcept>

namespace tavdex::test {

/// The other end of a connection: a socket that the test itself works.
class Peer : public netdiscovery::UdpSocket
{
public:
    using Address = netdiscovery::SocketAddress;

    explicit Peer(const std::string& address = "0.0.0.0", std::uint16_t port = 0)
        : UdpSocket(netdiscovery::makeSockaddr(address, port))
    {
        bind(netdiscovery::makeSockaddr(address, port));
    }

    template <class Request>
    void join(int level, int option, const Request& request)
    {
        check(ip_.setsockopt(getHandle(), level, option, reinterpret_cast<const char*>(&request), sizeof request));
    }

    /// Waits for the next datagram, and notes its sender.
    std::string hear()
    {
        if (!waitUntilReadable(kLongEnough))
            throw std::runtime_error("no datagram came");
        return std::string(asText(receiveFrom(sender)->bytes()));
    }

    void say(const std::string& bytes, const Address& to)
    {
        Data data(bytes);
        sendTo(to, data);
    }

    Address sender;
};

} // namespace tavdex::test
