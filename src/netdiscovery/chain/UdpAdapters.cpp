#include "netdiscovery/chain/UdpAdapters.h"

#include "netdiscovery/chain/Visitors.h"

namespace tavdex::netdiscovery {
namespace {

constexpr std::uint32_t kProtocolVersion = 4;

constexpr char kAnyIpv6Address[] = "::";
constexpr char kMulticastDnsIpv6Group[] = "ff02::fb";

/// What a flood can take of the host program's memory. The replies of many thousands of devices fit.
constexpr std::size_t kMaxRepliesCost = std::size_t{16} << 20;

std::uint16_t destinationPortOf(const std::string& connectionText)
{
    return static_cast<std::uint16_t>(parseDecimal(valueOf(connectionText, element::IpPort)));
}

SocketAddress ipv4DestinationOf(const std::string& connectionText)
{
    return makeSockaddrIn(parseAddress(valueOf(connectionText, element::BroadcastAddress)),
                          destinationPortOf(connectionText));
}

SocketAddress anyAddressLike(const SocketAddress& model, std::uint16_t port)
{
    return getFamily(model) == AF_INET6 ? makeSockaddr(kAnyIpv6Address, port) : makeSockaddrIn(kAnyAddress, port);
}

/// The multicast DNS group of the destination's family, with the destination's port and zone.
SocketAddress groupFor(const SocketAddress& destination)
{
    if (getFamily(destination) != AF_INET6)
        return makeSockaddrIn(kMulticastDnsGroup, getPort(destination));

    SocketAddress group = makeSockaddr(kMulticastDnsIpv6Group, getPort(destination));
    group.v6.sin6_scope_id = destination.v6.sin6_scope_id;
    return group;
}

} // namespace

HcpUdpDiscoveryAdapter::HcpUdpDiscoveryAdapter(const std::string& connectionText) : ports_(connectionText)
{
    if (isSwitchedOn(connectionText, element::Ipv6)) {
        destination_ =
            makeSockaddr(valueOf(connectionText, element::BroadcastAddress), destinationPortOf(connectionText));
        subnetAddress_ = getAddress(destination_);
        return;
    }

    destination_ = ipv4DestinationOf(connectionText);
    subnetAddress_ = getAddress(destination_) & parseAddress(valueOf(connectionText, element::IpNetmask));
    if (std::string sender; getXmlElement(connectionText, element::SenderAddress, sender))
        onlySender_ = parseAddress(sender);
}

void HcpUdpDiscoveryAdapter::accept(Visitor& visitor)
{
    if (auto* own = dynamic_cast<HcpVisitor*>(&visitor))
        own->visitHcpUdpDiscoveryAdapter(*this, getLink(0));
    else
        Adapter::accept(visitor);
}

void HcpUdpDiscoveryAdapter::write(Data& message)
{
    message.setStatus(statusOf([&]() -> Status {
        if (!endpoint_)
            return WSAENOTSOCK;
        endpoint_->getSocket().preferMulticastInterface(destination_);
        destination_ = groupFor(destination_);
        endpoint_->getSocket().sendTo(destination_, message);
        return message.getStatus();
    }));
}

Status HcpUdpDiscoveryAdapter::doOpen()
{
    return statusOf([&] {
        endpoint_.emplace(anyAddressLike(destination_, ports_.next()),
                          [this](const SocketAddress& sender, Data& datagram) { collect(sender, datagram); });
        return ERROR_SUCCESS;
    });
}

Status HcpUdpDiscoveryAdapter::doClose()
{
    if (!endpoint_)
        return WSAENOTSOCK;
    endpoint_.reset();
    return ERROR_SUCCESS;
}

void HcpUdpDiscoveryAdapter::collect(const SocketAddress& sender, const Data& datagram)
{
    // The whole group hears the query, and no device may answer for another.
    if (onlySender_ && getAddress(sender) != *onlySender_)
        return;

    replies_.with([&](Replies& replies) {
        if (replies.cost >= kMaxRepliesCost)
            return;
        replies.datagrams.push_back(datagram);
        replies.cost += sizeof(Data) + datagram.getSize();
    });
}

void HcpUdpDiscoveryAdapter::deliverReplies()
{
    if (endpoint_)
        endpoint_->catchUp();

    Replies arrived = replies_.with([](Replies& replies) { return std::exchange(replies, {}); });
    for (Data& reply : arrived.datagrams) {
        HcpDiscoveryResponseVisitor visitor(reply, {.subnetAddress = subnetAddress_,
                                                    .broadcastAddress = getAddress(destination_),
                                                    .protocolVersion = kProtocolVersion});
        visitor.setName("HcpDiscoveryResponseVisitor");
        visitor.setNode(this);
        forwardToLink0(visitor);
    }
}

HcpUdpAdapter::HcpUdpAdapter(const std::string& connectionText)
    : destination_(ipv4DestinationOf(connectionText)),
      endpoint_(makeSockaddrIn(kAnyAddress, 0), [this](const SocketAddress&, Data& datagram) { deliverData(datagram); })
{}

bool HcpUdpAdapter::setLink(int side, Connectable* node)
{
    const CriticalSection::Lock lock(linkLock_);
    return Adapter::setLink(side, node);
}

void HcpUdpAdapter::write(Data& data)
{
    data.setStatus(statusOf([&] {
        endpoint_.getSocket().sendTo(destination_, data);
        return data.getStatus();
    }));
}

void HcpUdpAdapter::deliverData(Data& data)
{
    const CriticalSection::Lock lock(linkLock_);
    if (Connectable* upper = getLink(0))
        upper->doAccept(data);
}

} // namespace tavdex::netdiscovery
