#pragma once

#include "devices/chain/Connectable.h"
#include "foundation/sync/Event.h"

#include <vector>

namespace tavdex::netdiscovery {

/// A node between the two ends of a chain.
class Protocol : public Connectable
{};

/// The middle of the component's connections, and what their users hold:
///
///     HcpDiscoverer <--link 0-- HcpProtocol --link 1--> HcpUdpDiscoveryAdapter
///
/// One thread drives it, except that `doAccept` runs on the receive thread of a configuration connection.
class HcpProtocol : public Protocol
{
public:
    HcpProtocol() = default;
    /// For the configuration of the device that "MACUAA" and "IPADDRESS" name.
    explicit HcpProtocol(const std::string& parameters);

    using Protocol::doAccept;
    /// Signals the reply event when this is the device's reply to a configuration request.
    void doAccept(Data& reply) override;
    void accept(Visitor& visitor) override;
    Status doOpen() override;
    Status doClose() override;

    /// Asks for every registered service. Answers the adapter's status.
    Status sendQuery();
    /// Replaces `pairs` with the "key=value" texts of a reply.
    void readReply(const Data& reply, std::vector<std::string>& pairs);
    /// Empties `pairs`, and appends the records that they describe.
    void parseRecords(std::vector<std::string>& pairs, std::vector<std::string>& records);

    /// Its code is the device's verdict: success, ERROR_PASSWORD_RESTRICTION or ERROR_IO_DEVICE.
    Event& getReplyEvent() { return replyEvent_; }

private:
    Connectable& getAdapter();

    Event replyEvent_{true, false};
    std::string mac_;
    std::string address_;
};

} // namespace tavdex::netdiscovery
