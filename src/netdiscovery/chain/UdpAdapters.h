#pragma once

// The network ends of the component's connections. Each is made from a connection text:
//
//     BROADCASTADDRESS, IPPORT      the destination
//     IPNETMASK                     with the destination, gives the subnet
//     IPV6                          "1": the destination is an IPv6 text (discovery only)
//     PORTRANGEMIN, PORTRANGEMAX    the local ports (discovery only)
//     SENDERADDRESS                 the one IPv4 address whose datagrams count (discovery only)

#include "devices/chain/Connectable.h"
#include "netdiscovery/chain/PortRange.h"
#include "netdiscovery/chain/UdpEndpoint.h"

#include <deque>

namespace tavdex::netdiscovery {

/// Sends the query to the multicast DNS group, and collects what arrives while it is open. One thread drives it; the
/// receive thread only queues.
///
///     closed --doOpen--> open --doClose--> closed        a failed doOpen leaves it closed, at the next port
class HcpUdpDiscoveryAdapter : public Adapter
{
public:
    explicit HcpUdpDiscoveryAdapter(const std::string& connectionText);

    void accept(Visitor& visitor) override;
    /// The message leaves through the interface that has the destination's address, and else the system's choice. From
    /// then on the destination is the group. WSAENOTSOCK while closed.
    void write(Data& message) override;
    /// WSAEADDRINUSE when the port is taken.
    Status doOpen() override;
    /// WSAENOTSOCK while closed.
    Status doClose() override;

    /// Hands the replies that have arrived by now to link 0, oldest first, on the calling thread.
    void deliverReplies();

private:
    struct Replies
    {
        std::deque<Data> datagrams;
        std::size_t cost = 0;
    };

    void collect(const SocketAddress& sender, const Data& datagram);

    Guarded<Replies> replies_;
    SocketAddress destination_;
    std::uint32_t subnetAddress_ = 0;
    std::optional<std::uint32_t> onlySender_;
    PortRange ports_;
    /// Last, so that its thread ends before the rest goes.
    std::optional<UdpEndpoint> endpoint_;
};

/// Sends to its destination, and hands every datagram to link 0 at once, on the receive thread. It is open for its
/// whole life.
class HcpUdpAdapter final : public Adapter
{
public:
    explicit HcpUdpAdapter(const std::string& connectionText);

    using Adapter::doAccept;
    bool setLink(int side, Connectable* node) override;
    void doAccept(Data&) override {}
    void write(Data& data) override;
    virtual void deliverData(Data& data);

private:
    /// The receive thread runs before the adapter is linked.
    CriticalSection linkLock_;
    SocketAddress destination_;
    /// Last, so that its thread ends before the rest goes.
    UdpEndpoint endpoint_;
};

} // namespace tavdex::netdiscovery
