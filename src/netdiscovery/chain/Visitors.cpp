#include "netdiscovery/chain/Visitors.h"

#include "netdiscovery/chain/HcpConfigurer.h"
#include "netdiscovery/chain/HcpProtocol.h"
#include "netdiscovery/chain/UdpAdapters.h"

namespace tavdex::netdiscovery {

void HcpVisitor::visitHcpProtocol(HcpProtocol& node, Connectable* from)
{
    visitProtocol(&node, from);
}

void HcpVisitor::visitHcpUdpDiscoveryAdapter(HcpUdpDiscoveryAdapter& node, Connectable* from)
{
    visitAdapter(&node, from);
}

void HcpVisitor::visitHcpNode(Connectable& node, Connectable* from)
{
    visitAdapter(&node, from);
}

void HcpVisitor::visitHcpConfigurer(HcpConfigurer& node, Connectable* from)
{
    visitAdapter(&node, from);
}

std::unique_ptr<HcpVisitor> HcpVisitor::clone()
{
    return std::make_unique<HcpVisitor>();
}

void HcpDiscoveryVisitor::visitHcpProtocol(HcpProtocol& node, Connectable*)
{
    setStatus(node.sendQuery());
}

void HcpDiscoveryEndVisitor::visitHcpUdpDiscoveryAdapter(HcpUdpDiscoveryAdapter& node, Connectable*)
{
    node.deliverReplies();
}

HcpDiscoveryResponseVisitor::HcpDiscoveryResponseVisitor(Data& reply, const Origin& origin) : origin_(origin)
{
    Visitor::setData(&reply);
}

void HcpDiscoveryResponseVisitor::visitHcpProtocol(HcpProtocol& node, Connectable* from)
{
    std::vector<std::string> pairs;
    node.readReply(*getData(), pairs);

    const auto add = [&](const std::string& key, const std::string& value) { pairs.push_back(key + '=' + value); };
    add(element::SubnetAddress, formatAddress(origin_.subnetAddress));
    add(element::BroadcastAddress, formatAddress(origin_.broadcastAddress));
    add(element::ProtocolVersion, std::to_string(origin_.protocolVersion));

    node.parseRecords(pairs, getRecords());
    HcpVisitor::visitHcpProtocol(node, from);
}

} // namespace tavdex::netdiscovery
