#pragma once

#include "devices/chain/Visitor.h"

#include <memory>
#include <vector>

namespace tavdex::netdiscovery {

class HcpConfigurer;
class HcpProtocol;
class HcpUdpDiscoveryAdapter;

/// A visitor that tells the component's nodes apart. It lives on its caller's stack for one pass along a chain. By
/// default the protocol passes it on, and the ends do nothing.
class HcpVisitor : public Visitor
{
public:
    virtual void visitHcpProtocol(HcpProtocol& node, Connectable* from);
    virtual void visitHcpUdpDiscoveryAdapter(HcpUdpDiscoveryAdapter& node, Connectable* from);
    virtual void visitHcpNode(Connectable& node, Connectable* from);
    virtual void visitHcpConfigurer(HcpConfigurer& node, Connectable* from);
    /// A new plain visitor, whatever the kind of this one.
    virtual std::unique_ptr<HcpVisitor> clone();

    /// What it carries up to the discoverer.
    std::vector<std::string>& getRecords() { return records_; }

private:
    std::vector<std::string> records_;
};

/// Sends the query. Its status is that of the send.
class HcpDiscoveryVisitor : public HcpVisitor
{
public:
    void visitHcpProtocol(HcpProtocol& node, Connectable* from) override;
};

/// Makes the adapter deliver the replies that it has collected.
class HcpDiscoveryEndVisitor : public HcpVisitor
{
public:
    void visitHcpUdpDiscoveryAdapter(HcpUdpDiscoveryAdapter& node, Connectable* from) override;
};

/// Takes one reply from the adapter to the protocol, and its records on to the discoverer.
class HcpDiscoveryResponseVisitor : public HcpVisitor
{
public:
    /// What every record is told about the connection that the reply came through.
    struct Origin
    {
        std::uint32_t subnetAddress = 0;
        std::uint32_t broadcastAddress = 0;
        std::uint32_t protocolVersion = 0;
    };

    HcpDiscoveryResponseVisitor(Data& reply, const Origin& origin);

    void visitHcpProtocol(HcpProtocol& node, Connectable* from) override;

private:
    Origin origin_;
};

} // namespace tavdex::netdiscovery
