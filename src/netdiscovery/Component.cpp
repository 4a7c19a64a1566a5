#include "netdiscovery/Component.h"

#include "foundation/CopyOut.h"
#include "foundation/errors/Exception.h"
#include "foundation/text/StringBuilder.h"
#include "foundation/text/Text.h"
#include "netdiscovery/Elements.h"
#include "netdiscovery/HcpDiscoverer.h"
#include "netdiscovery/chain/ConnectionFactories.h"
#include "netdiscovery/chain/HcpConfigurer.h"
#include "netdiscovery/dns/Services.h"
#include "netdiscovery/ip/IpLibrary.h"
#include "netdiscovery/trace/ComponentTraceLog.h"

namespace tavdex::netdiscovery {
namespace {

/// The component stands for as long as this does. Each registry comes before what registers with it, and goes after.
class HcpSingletons : public Singleton<HcpSingletons>
{
public:
    HcpSingletons()
    {
        // The DNS classes know nothing of Windows, and so cannot be singletons by themselves.
        DnsServiceDiscoveries& services = Singleton<DnsServiceDiscoveries>::createInstance();
        Singleton<HostConfigurationService>::createInstance(services);
        Singleton<NetworkScanService>::createInstance(services);
        HcpConnectionFactories::createInstance();
        HcpDiscoveryConnectionFactory::createInstance();
        HcpConfigurationConnectionFactory::createInstance();
        HcpDiscoverer::createInstance();
        HcpConfigurer::createInstance();
        ComponentTraceLog::createInstance();
    }

    ~HcpSingletons()
    {
        ComponentTraceLog::releaseInstance();
        Singleton<NetworkScanService>::destroyInstance();
        Singleton<HostConfigurationService>::destroyInstance();
        Singleton<DnsServiceDiscoveries>::destroyInstance();
        HcpConfigurer::destroyInstance();
        HcpDiscoverer::destroyInstance();
        HcpConfigurationConnectionFactory::destroyInstance();
        HcpDiscoveryConnectionFactory::destroyInstance();
        HcpConnectionFactories::destroyInstance();
    }
};

/// Held for a whole discovery, reply wait included. No client is called under it.
CriticalSection discoveryLock;

template <class... Pieces>
void trace(const Pieces&... pieces)
{
    ignoreFailure([&] { ComponentTraceLog::write("HcpComponent", compose(pieces...)); });
}

/// The records as callers get them: hardware addresses in upper case, at the end.
std::vector<std::string> getRecords(const std::string& filter)
{
    std::vector<std::string> records;
    {
        const CriticalSection::Lock lock(discoveryLock);
        HcpDiscoverer::getInstance().getResults(records, filter);
    }
    for (std::string& record : records) {
        for (const char* name : {element::MacLaa, element::MacUaa}) {
            if (const std::string mac = valueOf(record, name); !mac.empty())
                setXmlElement(record, name, toUpper(mac));
        }
    }
    return records;
}

} // namespace

Status Initialize(HMODULE)
{
    return statusOf([] {
        HcpSingletons::createInstance();
        return ERROR_SUCCESS;
    });
}

Status Uninitialize()
{
    HcpSingletons::destroyInstance();
    return ERROR_SUCCESS;
}

Status Discover(const char* parameters)
{
    trace("+Discover() parameters = ", orEmpty(parameters));
    const Status status = statusOf([&]() -> Status {
        if (!parameters)
            return ERROR_INVALID_PARAMETER;
        const CriticalSection::Lock lock(discoveryLock);
        return HcpDiscoverer::getInstance().discover(parameters);
    });
    trace("-Discover() errorCode = ", status);
    return status;
}

Status Enumerate(char* buffer, std::uint32_t size, std::uint32_t* needed, const char* filter)
{
    trace("+Enumerate() filter = ", orEmpty(filter));
    const Status status = statusOf([&]() -> Status {
        if (!buffer || !needed || !filter)
            return ERROR_INVALID_PARAMETER;
        *needed = 0;

        const std::vector<std::string> records = getRecords(filter);
        std::string all;
        for (const std::string& record : records)
            all.append(record).push_back('\0');
        if (const Status copied = copyOut(asBytes(all), buffer, size, *needed))
            return copied;

        for (const std::string& record : records)
            trace(record);
        return ERROR_SUCCESS;
    });
    trace("-Enumerate() errorCode = ", status);
    return status;
}

void releaseIpLibrary()
{
    IpLibrary::destroyInstance();
}

} // namespace tavdex::netdiscovery
