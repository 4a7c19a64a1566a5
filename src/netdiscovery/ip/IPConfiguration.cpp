#include "netdiscovery/ip/IPConfiguration.h"

#include "foundation/system/OsVersion.h"
#include "netdiscovery/ip/IPConfigurationProxy.h"

namespace tavdex::netdiscovery {

IPConfiguration::IPConfiguration()
{
    if (OsVersion::getInstance().isXpOrLater())
        proxy_ = std::make_unique<IPConfigurationV4V6>();
    else
        proxy_ = std::make_unique<IPConfigurationV4>();
}

IPConfiguration::~IPConfiguration() = default;

std::uint16_t IPConfiguration::getNumberOfHostAddresses()
{
    return proxy_->getNumberOfHostAddresses();
}

bool IPConfiguration::getIpAddress(std::uint16_t index, std::uint32_t& address)
{
    return proxy_->getIpAddress(index, address);
}

bool IPConfiguration::getNetmask(std::uint16_t index, std::uint32_t& netmask)
{
    return proxy_->getNetmask(index, netmask);
}

bool IPConfiguration::getRouteAdapterIndex(std::uint32_t destination, std::uint16_t& index)
{
    return proxy_->getRouteAdapterIndex(destination, index);
}

std::uint16_t IPConfiguration::getNumberOfAdapters()
{
    return proxy_->getNumberOfAdapters();
}

bool IPConfiguration::getIpAddresses(std::uint16_t adapter, std::vector<std::string>& addresses)
{
    return proxy_->getIpAddresses(adapter, addresses);
}

} // namespace tavdex::netdiscovery
