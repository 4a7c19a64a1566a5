#pragma once

#include "foundation/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace tavdex::netdiscovery {

class IPConfigurationProxy;

/// Answers questions about this computer's addresses, as they are at the moment of the question. It needs no
/// `Initialize`. One thread uses an object at a time, and a question that the system fails answers false or 0.
class IPConfiguration : NonCopyable
{
public:
    IPConfiguration();
    ~IPConfiguration();

    /// The host addresses are the IPv4 addresses of the computer's own name. They count from 0, and are in host order.
    std::uint16_t getNumberOfHostAddresses();
    bool getIpAddress(std::uint16_t index, std::uint32_t& address);
    bool getNetmask(std::uint16_t index, std::uint32_t& netmask);
    /// The index of the host address through which the destination is reached.
    bool getRouteAdapterIndex(std::uint32_t destination, std::uint16_t& index);

    /// Loopback and tunnel adapters do not count.
    std::uint16_t getNumberOfAdapters();
    /// Appends the addresses, of both families, of an adapter that is up. Adapters count from 1.
    bool getIpAddresses(std::uint16_t adapter, std::vector<std::string>& addresses);

private:
    std::unique_ptr<IPConfigurationProxy> proxy_;
};

} // namespace tavdex::netdiscovery
