#include "netdiscovery/HcpDiscoverer.h"

#include "foundation/system/Clock.h"
#include "netdiscovery/chain/ConnectionFactories.h"
#include "netdiscovery/chain/PortRange.h"
#include "netdiscovery/chain/Visitors.h"
#include "netdiscovery/ip/Address.h"
#include "netdiscovery/ip/IPConfiguration.h"

#include <list>

namespace tavdex::netdiscovery {
namespace {

constexpr std::size_t npos = std::string_view::npos;

constexpr char kDefaultParameters[] = "<LocalSubnets>1</LocalSubnets><RemoteSubnets></RemoteSubnets>";
/// A discovery has at most one IPv6 connection.
constexpr std::uint32_t kIpv6Key = 1;

/// The records of a hostile reply can be twenty times its size. Those of many thousands of real devices fit.
constexpr std::size_t kMaxKeptSize = std::size_t{16} << 20;

/// For a discovery that asks single devices only.
constexpr Milliseconds kShortWait = 500;
/// What one discovery sets holds for the later ones too, also beyond `Uninitialize`.
Milliseconds replyWaitTime = 3000;

void adjustReplyWaitTime(const std::string& parameters)
{
    if (const std::string timeout = valueOf(parameters, element::Timeout); !timeout.empty()) {
        if (const auto wanted = static_cast<std::int32_t>(parseDecimal(timeout)); wanted > 0)
            replyWaitTime = wanted;
        return;
    }

    const std::string local = valueOf(parameters, element::LocalSubnets);
    const bool asksLocalSubnets = parameters.empty() || (!local.empty() && local != "0");
    const bool asksRemoteSubnets =
        !valueOf(parameters, element::RemoteSubnets).empty() && !findXmlElement(parameters, element::Unicast);
    if (!asksLocalSubnets && !asksRemoteSubnets)
        replyWaitTime = kShortWait;
}

void copyPortRange(const std::string& parameters, std::string& connectionText)
{
    const std::string minimum = valueOf(parameters, element::PortRangeMin);
    const std::string maximum = valueOf(parameters, element::PortRangeMax);
    if (minimum.empty() || maximum.empty())
        return;
    setXmlElement(connectionText, element::PortRangeMin, minimum);
    setXmlElement(connectionText, element::PortRangeMax, maximum);
}

std::uint32_t parseTarget(const std::string& text)
{
    const std::uint32_t address = parseAddress(text);
    return address != kNoAddress ? address : kAnyAddress;
}

std::uint32_t addressIn(const std::string& record, std::string_view name)
{
    return parseAddress(valueOf(record, name));
}

/// That of the address's class, narrowed by that of the local interface which leads there.
std::uint32_t guessNetmask(std::uint32_t address)
{
    IPConfiguration configuration;
    std::uint32_t local = 0;
    if (std::uint16_t index = 0; configuration.getRouteAdapterIndex(address, index))
        configuration.getNetmask(index, local);
    return getDefaultNetmask(address) | local;
}

/// "address", "address:netmask" or "address|flag:netmask".
struct RemoteEntry
{
    explicit RemoteEntry(std::string_view entry)
    {
        const std::size_t colon = entry.find(':');
        if (colon == npos) {
            address = entry;
            netmask = guessNetmask(parseAddress(address));
            return;
        }

        const std::size_t bar = entry.find('|');
        address = entry.substr(0, bar != npos ? bar : colon);
        unicast = bar != npos && entry.substr(bar + 1).starts_with('1');
        netmask = parseAddress(std::string(entry.substr(colon + 1)));
    }

    std::string address;
    bool unicast = false;
    std::uint32_t netmask = 0;
};

/// One connection of a running discovery. However that ends, it is closed if it was opened, and given back.
class DiscoveryConnection : NonCopyable
{
public:
    DiscoveryConnection(Connectable& discoverer, Connectable& connection, const PortRange& ports)
        : discoverer_(discoverer), connection_(connection), portCount_(ports.size())
    {}

    ~DiscoveryConnection()
    {
        ignoreFailure([&] {
            close();
            HcpConnectionFactories::getInstance().releaseConnection(connection_);
        });
    }

    /// Each attempt takes the next port, and none is tried twice.
    void open()
    {
        Status status = WSAEADDRINUSE;
        for (std::uint32_t attempt = 0; attempt < portCount_ && status == WSAEADDRINUSE; ++attempt)
            status = connection_.open();
        open_ = status == ERROR_SUCCESS;
    }

    void send(HcpVisitor&& visitor)
    {
        visitor.setNode(&discoverer_);
        connection_.accept(visitor);
    }

    void close()
    {
        if (std::exchange(open_, false))
            connection_.close();
    }

private:
    Connectable& discoverer_;
    Connectable& connection_;
    std::uint32_t portCount_;
    bool open_ = false;
};

} // namespace

Status HcpDiscoverer::discover(const std::string& parameters)
{
    results_.clear();
    keptSize_ = 0;
    ipv6_ = isSwitchedOn(parameters, element::Ipv6);
    adjustReplyWaitTime(parameters);
    buildConnectionTexts(parameters);
    runConnections();
    return ERROR_SUCCESS;
}

void HcpDiscoverer::buildConnectionTexts(const std::string& parameters)
{
    connectionTexts_.clear();
    if (isSwitchedOn(parameters.empty() ? kDefaultParameters : parameters, element::LocalSubnets))
        addLocalSubnets(parameters);
    if (const auto entries = findXmlElement(parameters, element::RemoteSubnets))
        addRemoteSubnets(parameters, *entries, isSwitchedOn(parameters, element::Unicast));
    addUnicastAddresses(parameters);
}

void HcpDiscoverer::addLocalSubnets(const std::string& parameters)
{
    IPConfiguration configuration;
    const std::uint16_t count = configuration.getNumberOfHostAddresses();
    for (std::uint16_t index = 0; index < count; ++index) {
        std::uint32_t address = 0;
        std::uint32_t netmask = 0;
        if (!configuration.getIpAddress(index, address) || !configuration.getNetmask(index, netmask))
            continue;

        std::string& text = connectionTexts_[address] = makeConnectionText(address, netmask);
        setXmlElement(text, element::Unicast, "0");
        copyPortRange(parameters, text);
    }
}

void HcpDiscoverer::addRemoteSubnets(const std::string& parameters, std::string_view entries, bool unicast)
{
    if (ipv6_) {
        connectionTexts_[kIpv6Key] = makeIpv6ConnectionText(entries);
        return;
    }

    for (std::size_t end = 0; (end = entries.find(';')) != npos; entries.remove_prefix(end + 1)) {
        const RemoteEntry entry(entries.substr(0, end));
        if (unicast || entry.unicast) {
            addDirectConnection(parameters, parseTarget(entry.address), entry.netmask);
        } else {
            std::string& text = connectionTexts_[kMulticastDnsGroup] =
                makeConnectionText(kMulticastDnsGroup, entry.netmask);
            copyPortRange(parameters, text);
        }
    }
}

void HcpDiscoverer::addUnicastAddresses(std::string parameters)
{
    for (std::string address; getXmlElement(parameters, element::UnicastAddress, address);) {
        resolveAddressText(address, address);
        if (std::ranges::count(address, ':') >= 2) {
            connectionTexts_[kIpv6Key] = makeIpv6ConnectionText(address);
        } else {
            const std::uint32_t target = parseTarget(address);
            setXmlElement(addDirectConnection(parameters, target, 0), element::SenderAddress, formatAddress(target));
        }

        // An element whose opening tag has attributes can be read, but not removed.
        const std::size_t sizeBefore = parameters.size();
        removeXmlElement(parameters, element::UnicastAddress);
        if (parameters.size() == sizeBefore)
            break;
    }
}

std::string& HcpDiscoverer::addDirectConnection(const std::string& parameters, std::uint32_t target,
                                                std::uint32_t netmask)
{
    direct_ = true;
    std::string& text = connectionTexts_[target] = makeConnectionText(target, netmask);
    setXmlElement(text, element::Unicast, "1");
    copyPortRange(parameters, text);
    return text;
}

std::string HcpDiscoverer::makeConnectionText(std::uint32_t address, std::uint32_t netmask)
{
    return makeXmlElement(element::BroadcastAddress, formatAddress(address)) +
           makeXmlElement(element::IpNetmask, formatAddress(netmask)) +
           makeXmlElement(element::IpPort, std::to_string(kMulticastDnsPort));
}

std::string HcpDiscoverer::makeIpv6ConnectionText(std::string_view address)
{
    return makeXmlElement(element::BroadcastAddress, address) +
           makeXmlElement(element::IpPort, std::to_string(kMulticastDnsPort)) + makeXmlElement(element::Ipv6, "1");
}

void HcpDiscoverer::runConnections()
{
    std::list<DiscoveryConnection> connections;
    for (const auto& [address, text] : std::exchange(connectionTexts_, {})) {
        const PortRange ports(text);
        if (auto* connection =
                HcpConnectionFactories::getInstance().createConnection(*this, kDiscoveryConnection, text))
            connections.emplace_back(*this, *connection, ports);
    }

    for (DiscoveryConnection& connection : connections) {
        connection.open();
        connection.send(HcpDiscoveryVisitor());
    }

    Clock::sleep(replyWaitTime);

    for (DiscoveryConnection& connection : connections) {
        connection.send(HcpDiscoveryEndVisitor());
        connection.close();
    }
}

void HcpDiscoverer::accept(Visitor& visitor)
{
    if (auto* carrier = dynamic_cast<HcpVisitor*>(&visitor)) {
        for (const std::string& record : carrier->getRecords())
            keep(record);
    }
}

/// A device may answer through several connections. The first record that shows it as configured stays.
void HcpDiscoverer::keep(std::string record)
{
    if (keptSize_ >= kMaxKeptSize)
        return;

    const std::string key = makeRecordKey(record);
    const bool onSubnet = isConfigured(record);
    const bool configured = onSubnet || direct_;
    if (const auto kept = results_.find(key); kept != results_.end() && (isConfigured(kept->second) || !configured))
        return;

    if (configured && !onSubnet)
        setSubnetFromAddress(record);
    setXmlElement(record, element::Configured, configured ? "1" : "0");
    keptSize_ += record.size();
    results_[key] = std::move(record);
}

std::string HcpDiscoverer::makeRecordKey(const std::string& record)
{
    return valueOf(record, element::MacUaa) + "__" + valueOf(record, element::AdapterPort);
}

bool HcpDiscoverer::isConfigured(const std::string& record)
{
    return (addressIn(record, element::IpAddress) & addressIn(record, element::IpNetmask)) ==
           addressIn(record, element::SubnetAddress);
}

void HcpDiscoverer::setSubnetFromAddress(std::string& record)
{
    const std::uint32_t subnet = addressIn(record, element::IpAddress) & addressIn(record, element::IpNetmask);
    setXmlElement(record, element::SubnetAddress, formatAddress(subnet));
}

Status HcpDiscoverer::getResults(std::vector<std::string>& records, const std::string& filter) const
{
    records.clear();
    for (const auto& [key, record] : results_) {
        if (matchesFilter(record, filter))
            records.push_back(record);
    }
    return ERROR_SUCCESS;
}

bool HcpDiscoverer::matchesFilter(const std::string& record, const std::string& filter)
{
    std::vector<std::string> names;
    listXmlElements(filter, names);
    return std::ranges::all_of(names, [&](const std::string& name) {
        // Callers know hardware addresses as `Enumerate` hands them out: in upper case.
        const std::string value = valueOf(record, name);
        return (isMacElement(name) ? toUpper(value) : value) == valueOf(filter, name);
    });
}

} // namespace tavdex::netdiscovery
