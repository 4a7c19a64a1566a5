#include "netdiscovery/ip/IPConfigurationProxy.h"

#include "foundation/text/Text.h"
#include "netdiscovery/ip/Socket.h"

#include <algorithm>
#include <cstring>

namespace tavdex::netdiscovery {
namespace {

constexpr std::size_t kHostNameSize = 256;
/// The query fails altogether when the list does not fit, and a server may have hundreds of addresses.
constexpr std::size_t kMaxInterfaces = 1024;

/// Answers false, or nothing, for a question that throws.
template <class Question>
auto tryTo(Question&& question) -> decltype(question())
{
    try {
        return question();
    } catch (const Exception&) {
        return {};
    }
}

template <class Item>
bool holds(const std::vector<Item>& items, const Item& wanted)
{
    return std::ranges::find(items, wanted) != items.end();
}

template <class Item>
bool findIndex(const std::vector<Item>& items, const Item& wanted, std::uint16_t& index)
{
    const auto found = std::ranges::find(items, wanted);
    if (found != items.end())
        index = static_cast<std::uint16_t>(found - items.begin());
    return found != items.end();
}

/// Fills `answer`, and tells how many of its bytes the system used.
std::size_t control(Socket& socket, DWORD code, void* question, DWORD questionSize, std::span<std::byte> answer)
{
    DWORD used = 0;
    if (IpLibrary::getInstance().WSAIoctl(socket.getHandle(), code, question, questionSize, answer.data(),
                                          static_cast<DWORD>(answer.size()), &used, nullptr, nullptr) != 0)
        socket.raiseError();
    return used;
}

struct Interface
{
    bool up;
    std::uint32_t address;
    std::uint32_t netmask;
};

std::vector<Interface> listInterfaces(Socket& socket)
{
    std::vector<INTERFACE_INFO> entries(kMaxInterfaces);
    const std::size_t used =
        control(socket, SIO_GET_INTERFACE_LIST, nullptr, 0, std::as_writable_bytes(std::span(entries)));
    entries.resize(used / sizeof(INTERFACE_INFO));

    const IpLibrary& ip = IpLibrary::getInstance();
    std::vector<Interface> interfaces;
    interfaces.reserve(entries.size());
    for (const INTERFACE_INFO& entry : entries) {
        interfaces.push_back({.up = (entry.iiFlags & IFF_UP) != 0,
                              .address = ip.ntohl(entry.iiAddress.AddressIn.sin_addr.s_addr),
                              .netmask = ip.ntohl(entry.iiNetmask.AddressIn.sin_addr.s_addr)});
    }
    return interfaces;
}

/// Lets `locate` find the index of the local address through which the destination is reached.
template <class Locate>
bool findRoute(SocketAddress destination, std::uint16_t& index, Locate locate)
{
    UdpSocket socket(destination);
    if (OsVersion::getInstance().getFamily() == OsVersion::WindowsNt4) {
        // That system cannot be asked.
        index = 0;
        return true;
    }

    SocketAddress local;
    control(socket, SIO_ROUTING_INTERFACE_QUERY, &destination, getSockaddrLength(destination),
            std::as_writable_bytes(std::span(&local, 1)));
    return locate(local);
}

struct NetworkAdapter
{
    bool up;
    std::string description;
    std::vector<std::string> addresses;
};

NetworkAdapter describe(const IP_ADAPTER_ADDRESSES& entry)
{
    NetworkAdapter adapter{entry.OperStatus == IfOperStatusUp, toNarrow(orEmpty(entry.Description), CP_ACP), {}};
    for (const auto* unicast = entry.FirstUnicastAddress; adapter.up && unicast; unicast = unicast->Next) {
        SocketAddress address;
        std::memcpy(&address.storage, unicast->Address.lpSockaddr,
                    std::min(unicast->Address.iSockaddrLength, getSockaddrStorageLength()));
        adapter.addresses.push_back(formatSockaddr(address));
    }
    return adapter;
}

/// The adapters that count; nothing when the system lists none at all.
std::optional<std::vector<NetworkAdapter>> listAdapters()
{
    return tryTo([]() -> std::optional<std::vector<NetworkAdapter>> {
        // The list may grow between the call that tells its size and the one that reads it.
        constexpr int kMaxAttempts = 8;
        std::vector<IP_ADAPTER_ADDRESSES> buffer;
        ULONG size = 0;
        ULONG result = ERROR_BUFFER_OVERFLOW;
        for (int attempt = 0; attempt < kMaxAttempts && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
            buffer.resize((size + sizeof buffer[0] - 1) / sizeof buffer[0]);
            result = IpLibrary::getInstance().GetAdaptersAddresses(AF_UNSPEC, 0, nullptr, buffer.data(), &size);
        }
        if (result != ERROR_SUCCESS || buffer.empty())
            return std::nullopt;

        std::vector<NetworkAdapter> adapters;
        for (const IP_ADAPTER_ADDRESSES* entry = buffer.data(); entry; entry = entry->Next) {
            if (entry->IfType != IF_TYPE_SOFTWARE_LOOPBACK && entry->IfType != IF_TYPE_TUNNEL)
                adapters.push_back(describe(*entry));
        }
        return adapters;
    });
}

/// False when the system lists no adapter at all.
template <class Visit>
bool forEachAdapter(Visit visit)
{
    const auto adapters = listAdapters();
    if (adapters)
        std::ranges::for_each(*adapters, visit);
    return adapters.has_value();
}

} // namespace

void IPConfigurationV4::refreshHostEntry()
{
    hostAddresses_ = tryTo([] {
        char name[kHostNameSize];
        const bool named = IpLibrary::getInstance().gethostname(name, sizeof name) == 0;
        return named ? getHostAddresses(name) : std::vector<std::uint32_t>();
    });
}

bool IPConfigurationV4::getAsText(AddressQuestion question, std::uint16_t index, std::string& text)
{
    std::uint32_t address = 0;
    if (!(this->*question)(index, address))
        return false;
    text = formatAddress(address);
    return true;
}

std::uint16_t IPConfigurationV4::getNumberOfHostAddresses()
{
    refreshHostEntry();
    return static_cast<std::uint16_t>(hostAddresses_.size());
}

bool IPConfigurationV4::getIpAddress(std::uint16_t index, std::uint32_t& address)
{
    if (index >= getNumberOfHostAddresses())
        return false;
    address = hostAddresses_[index];
    return true;
}

bool IPConfigurationV4::getIpAddressText(std::uint16_t index, std::string& address)
{
    return getAsText(&IPConfigurationV4::getIpAddress, index, address);
}

bool IPConfigurationV4::getScopeId(const std::string&, std::uint16_t& scopeId)
{
    scopeId = 0;
    return true;
}

bool IPConfigurationV4::getIpAddresses(std::uint16_t adapter, Texts& addresses)
{
    std::uint32_t address = 0;
    if (adapter == 0 || !getIpAddress(adapter - 1, address))
        return false;
    addresses.push_back(formatAddress(address));
    return true;
}

bool IPConfigurationV4::getNetmask(std::uint16_t index, std::uint32_t& netmask)
{
    netmask = 0;
    std::uint32_t address = 0;
    if (!getIpAddress(index, address))
        return false;

    return tryTo([&] {
        UdpSocket socket;
        socket.bind(makeSockaddrIn(address, 0));
        for (const Interface& candidate : listInterfaces(socket)) {
            if (candidate.up && candidate.address == address) {
                netmask = candidate.netmask;
                return true;
            }
        }
        return false;
    });
}

bool IPConfigurationV4::getSubnetAddress(std::uint16_t index, std::uint32_t& subnet)
{
    std::uint32_t address = 0;
    std::uint32_t netmask = 0;
    if (!getIpAddress(index, address) || !getNetmask(index, netmask))
        return false;
    subnet = address & netmask;
    return true;
}

bool IPConfigurationV4::getSubnetAddressText(std::uint16_t index, std::string& subnet)
{
    return getAsText(&IPConfigurationV4::getSubnetAddress, index, subnet);
}

bool IPConfigurationV4::getBroadcastAddress(std::uint16_t index, std::uint32_t& broadcast)
{
    broadcast = 0;
    std::uint32_t netmask = 0;
    if (!getNetmask(index, netmask))
        return false;

    std::uint32_t subnet = 0;
    const bool known = getSubnetAddress(index, subnet);
    broadcast = ~netmask | subnet;
    return known;
}

bool IPConfigurationV4::getBroadcastAddressText(std::uint16_t index, std::string& broadcast)
{
    return getAsText(&IPConfigurationV4::getBroadcastAddress, index, broadcast);
}

bool IPConfigurationV4::isLocalAddress(const std::string& address)
{
    return tryTo([&] { return isLocalAddress(parseAddress(address)); });
}

bool IPConfigurationV4::isLocalAddress(std::uint32_t address)
{
    refreshHostEntry();
    return holds(hostAddresses_, address);
}

bool IPConfigurationV4::getRouteAdapterIndex(const std::string& destination, std::uint16_t& index)
{
    return tryTo([&] { return getRouteAdapterIndex(parseAddress(destination), index); });
}

bool IPConfigurationV4::getRouteAdapterIndex(std::uint32_t destination, std::uint16_t& index)
{
    return tryTo([&] {
        return findRoute(makeSockaddrIn(destination, 0), index, [&](const SocketAddress& local) {
            refreshHostEntry();
            return findIndex(hostAddresses_, getAddress(local), index);
        });
    });
}

bool IPConfigurationV4::getInterfaceAddresses(const std::string& address, Texts& addresses)
{
    return tryTo([&] { return getInterfaceAddresses(parseAddress(address), addresses); });
}

bool IPConfigurationV4::getInterfaceAddresses(std::uint32_t address, Texts& addresses)
{
    return tryTo([&] {
        UdpSocket socket(makeSockaddrIn(address, 0));
        for (const Interface& listed : listInterfaces(socket)) {
            if (listed.address != kLoopbackAddress)
                addresses.push_back(formatAddress(listed.address));
        }
        return true;
    });
}

std::uint32_t IPConfigurationV4::getHostMask(std::uint32_t address)
{
    const auto networkOf = [](std::uint32_t member) { return member & getDefaultNetmask(member); };

    std::uint32_t hostMask = 0;
    std::uint32_t host = 0;
    for (std::uint16_t index = 0; getIpAddress(index, host); ++index) {
        if (std::uint32_t netmask = 0; networkOf(host) == networkOf(address) && getNetmask(index, netmask))
            hostMask = ~netmask;
    }
    return hostMask;
}

bool IPConfigurationV4::getLocalSubnets(std::string& subnets)
{
    std::string list;
    const std::uint16_t count = getNumberOfHostAddresses();
    for (std::uint16_t index = 0; index < count; ++index) {
        std::string subnet;
        std::uint32_t netmask = 0;
        if (!getSubnetAddressText(index, subnet) || !getNetmask(index, netmask))
            return false;
        list += (list.empty() ? "" : ";") + subnet + ':' + formatAddress(netmask);
    }
    subnets = list;
    return true;
}

std::uint16_t IPConfigurationV4V6::refreshAddresses()
{
    addressTable_.clear();
    forEachAdapter([&](const NetworkAdapter& adapter) {
        std::ranges::copy(adapter.addresses, std::back_inserter(addressTable_));
    });
    return static_cast<std::uint16_t>(addressTable_.size());
}

bool IPConfigurationV4V6::getIpAddressText(std::uint16_t index, std::string& address)
{
    if (index >= refreshAddresses())
        return false;
    address = addressTable_[index];
    return true;
}

std::uint16_t IPConfigurationV4V6::getNumberOfAdapters()
{
    const auto adapters = listAdapters();
    return adapters ? static_cast<std::uint16_t>(adapters->size()) : 0;
}

bool IPConfigurationV4V6::getScopeId(const std::string& address, std::uint16_t& scopeId)
{
    std::string linkLocal;
    const bool listed = forEachAdapter([&](const NetworkAdapter& adapter) {
        if (!holds(adapter.addresses, address))
            return;
        for (const std::string& sibling : adapter.addresses) {
            if (sibling.starts_with("fe80"))
                linkLocal = sibling;
        }
    });
    if (!listed)
        return false;

    if (linkLocal.empty())
        scopeId = 0;
    else if (const std::size_t zone = linkLocal.find('%'); zone != std::string::npos)
        scopeId = static_cast<std::uint16_t>(parseDecimal(linkLocal.substr(zone + 1)));
    return true;
}

bool IPConfigurationV4V6::getAdapterDescription(const std::string& address, std::string& description)
{
    return forEachAdapter([&](const NetworkAdapter& adapter) {
        if (holds(adapter.addresses, address))
            description = adapter.description;
    });
}

bool IPConfigurationV4V6::getAdapterDescriptions(Texts& descriptions)
{
    return forEachAdapter([&](const NetworkAdapter& adapter) {
        if (adapter.up)
            descriptions.push_back(adapter.description);
    });
}

bool IPConfigurationV4V6::getIpAddresses(std::uint16_t adapter, Texts& addresses)
{
    const auto adapters = listAdapters();
    if (!adapters || adapter == 0 || adapter > adapters->size())
        return false;
    std::ranges::copy((*adapters)[adapter - 1].addresses, std::back_inserter(addresses));
    return true;
}

bool IPConfigurationV4V6::isLocalAddress(const std::string& address)
{
    refreshAddresses();
    return holds(addressTable_, address);
}

bool IPConfigurationV4V6::getRouteAdapterIndex(const std::string& destination, std::uint16_t& index)
{
    return tryTo([&] {
        const SocketAddress resolved = makeSockaddr(destination, 0);
        if (getFamily(resolved) == AF_UNSPEC)
            return false;
        return findRoute(resolved, index, [&](const SocketAddress& local) {
            refreshAddresses();
            return findIndex(addressTable_, formatSockaddr(local), index);
        });
    });
}

bool IPConfigurationV4V6::getInterfaceAddresses(const std::string&, Texts& addresses)
{
    refreshAddresses();
    std::ranges::copy(addressTable_, std::back_inserter(addresses));
    return true;
}

} // namespace tavdex::netdiscovery
