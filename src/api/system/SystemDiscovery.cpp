#include "api/discovery/DiscoveryManager.h"
#include "api/discovery/MonitorRegistry.h"
#include "api/system/System.h"
#include "devices/DeviceProperties.h"
#include "foundation/log/Log.h"
#include "foundation/text/XmlElements.h"
#include "plugins/transports/Transports.h"

namespace tavdex {
namespace {

void publishIfPrinter(const _MONITORINIT& monitor, const std::string& device)
{
    const DeviceHandle handle = handleOf(device);
    if (handle == 0 || !contains(PropertyAccessor::findString(device, property::Device).value_or(""), "Printer"))
        return;
    logDetail("NyxDiscoveryXcv() transportString=", device);
    MonitorRegistry::setValue(monitor, "PrinterStore", std::to_string(handle), device);
}

} // namespace

Status System::nyxDiscovery(ClientId, const char* transport, const char* parameters)
{
    Status status = ERROR_SUCCESS;
    for (const std::string& name : Transports::getTransports(transport)) {
        status = DiscoveryManager::getInstance().discover(name, std::string(orEmpty(parameters)));
        if (status != ERROR_SUCCESS)
            logDetail("NyxDiscovery() DiscoveryManager.discover(", name, ") error=", status);
    }
    return status;
}

void System::discoverLocalDevices(ClientId clientId) noexcept
{
    ignoreFailure([&] { nyxDiscovery(clientId, NYX_LOCAL_TRANSPORT, ""); });
}

Status System::nyxCancelDiscovery(ClientId, const char* transport, const char* parameters)
{
    Status status = ERROR_SUCCESS;
    for (const std::string& name : Transports::getTransports(transport)) {
        status = DiscoveryManager::getInstance().cancelDiscovery(name, parameters);
        if (status != ERROR_SUCCESS)
            logDetail("NyxCancelDiscovery() DiscoveryManager.cancelDiscover(", name, ") error=", status);
    }
    return status;
}

Status System::nyxDiscoveryXcv(ClientId, const char* transport, const char* parameters, const _MONITORINIT& monitor)
{
    const std::string keeping = parameters + makeXmlElement(DiscoveryManager::kNoPersist, "1");
    Status status = ERROR_SUCCESS;
    DiscoveryManager::Devices devices;
    for (const std::string& name : Transports::getTransports(transport)) {
        logDetail("NyxDiscoveryXcv() transport=", name, " parameter=", keeping);
        DiscoveryManager::Devices found;
        status = DiscoveryManager::getInstance().discoverAndTake(name, keeping, found);
        devices.insert(devices.end(), found.begin(), found.end());
    }

    for (const std::string& device : devices)
        publishIfPrinter(monitor, device);
    return status;
}

Status System::nyxGetDiscoveryDefaults(ClientId, const char* transport, char* buffer, std::uint32_t size,
                                       std::uint32_t& needed)
{
    return Transports::getInstance().borrowDiscoverer(transport)->getDiscoveryDefaults(buffer, size, &needed);
}

Status System::nyxSetDiscoveryDefaults(ClientId, const char* transport, const char* defaults)
{
    return Transports::getInstance().borrowDiscoverer(transport)->setDiscoveryDefaults(defaults);
}

} // namespace tavdex
