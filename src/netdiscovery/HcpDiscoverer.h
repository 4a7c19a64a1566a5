#pragma once

#include "devices/chain/Connectable.h"
#include "foundation/Singleton.h"

#include <map>
#include <vector>

namespace tavdex::netdiscovery {

/// Runs a discovery over one connection per place to ask, and keeps one record per device interface. It is the upper
/// end of those connections. Only the thread that holds the component's discovery lock touches it.
///
/// A record's "CONFIGURED" says whether the device can be reached at the address that it announces: that address is in
/// the subnet through which it answered, or somebody has asked for devices by address.
class HcpDiscoverer : public Adapter, public Singleton<HcpDiscoverer>
{
public:
    using Adapter::doAccept;
    void doAccept(Data&) override {}
    /// Takes the records of one reply.
    void accept(Visitor& visitor) override;

    /// The parameters are those of `Discover`. Lasts for the whole reply wait, whoever answers.
    Status discover(const std::string& parameters);
    /// Replaces `records` with those that pass the filter, ordered by hardware address and adapter port.
    Status getResults(std::vector<std::string>& records, const std::string& filter) const;

private:
    void buildConnectionTexts(const std::string& parameters);
    void addLocalSubnets(const std::string& parameters);
    void addRemoteSubnets(const std::string& parameters, std::string_view entries, bool unicast);
    void addUnicastAddresses(std::string parameters);
    /// Answers the text of the connection, which has taken the place of an earlier one to that address.
    std::string& addDirectConnection(const std::string& parameters, std::uint32_t target, std::uint32_t netmask);
    static std::string makeConnectionText(std::uint32_t address, std::uint32_t netmask);
    static std::string makeIpv6ConnectionText(std::string_view address);
    void runConnections();

    void keep(std::string record);
    static std::string makeRecordKey(const std::string& record);
    static bool isConfigured(const std::string& record);
    static void setSubnetFromAddress(std::string& record);
    static bool matchesFilter(const std::string& record, const std::string& filter);

    std::map<std::string, std::string> results_;
    /// Of every record that this discovery has kept, also of those that it has replaced since.
    std::size_t keptSize_ = 0;
    /// Set for good by the first connection to a single address.
    bool direct_ = false;
    bool ipv6_ = false;
    /// By the address that is asked, so that none is asked twice.
    std::map<std::uint32_t, std::string> connectionTexts_;
};

} // namespace tavdex::netdiscovery
