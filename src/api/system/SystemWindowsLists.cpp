#include "api/system/System.h"
#include "devices/DeviceProperties.h"
#include "devices/persistence/DeviceAuthorization.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"
#include "foundation/system/Spooler.h"
#include "foundation/text/Properties.h"

namespace tavdex {
namespace {

using Items = std::vector<std::string>;

/// Unlike the stored lists, this ignores letter case and also knows the transports that are not built in.
bool transportMatches(std::string_view transport, std::string_view wanted)
{
    const auto is = [&](std::string_view name) { return equalsIgnoringCase(transport, name); };
    if (equalsIgnoringCase(wanted, NYX_LOCAL_TRANSPORT) && (is(NYX_TRANSPORT_USB1) || is(NYX_TRANSPORT_PAR1)))
        return true;
    if (equalsIgnoringCase(wanted, NYX_NETWORK_TRANSPORT) &&
        (is(NYX_TRANSPORT_RUV1) || is(NYX_TRANSPORT_RUV3) || is(NYX_TRANSPORT_IPV4)))
        return true;
    return is(wanted) || equalsIgnoringCase(wanted, NYX_ALL_TRANSPORT);
}

bool isAuthorized(DeviceHandle printer)
{
    std::string properties;
    DevicePersistence::getInstance().read(DeviceKind::Printer, printer, properties);
    return DeviceAuthorization().isAuthorized(properties);
}

/// Empty when it cannot be read.
std::string transportOf(ClientId clientId, DeviceHandle printer)
{
    constexpr std::size_t kNameSize = 64;
    char name[kNameSize] = {};
    std::uint32_t needed = 0;
    System::nyxGetStringPrinter(clientId, printer, property::Transport, name, sizeof name, needed);
    return name;
}

std::string makeItem(DeviceHandle handle, const WindowsPrinter& printer)
{
    std::string item;
    PropertyAccessor::putLong(item, property::Handle, handle);
    PropertyAccessor::putString(item, property::Printerobjectname, printer.name);
    PropertyAccessor::putString(item, property::Portname, printer.portName);
    return item;
}

/// The list of printers, each replaced by the device that `lookUp` finds on its port.
Status listByPrinterPort(ClientId clientId, const char* transport, const char* filter, System::LookUp lookUp,
                         Items& items)
{
    items.clear();
    Items printers;
    const Status status = System::nyxEnumWindowsPrinters(clientId, transport, filter, printers);
    for (std::string& item : printers) {
        const std::string port = portOf(item);
        DeviceHandle handle = 0;
        if (lookUp(clientId, port.c_str(), handle) != ERROR_SUCCESS)
            continue;
        PropertyAccessor::putLong(item, property::Handle, handle);
        items.push_back(std::move(item));
    }
    return status;
}

} // namespace

Status System::nyxEnumWindowsPrinters(ClientId clientId, const char* transport, const char* filter, Items& items)
{
    discoverLocalDevices(clientId);

    std::vector<WindowsPrinter> printers;
    if (const Status status = listLocalPrinters(printers))
        return status;

    const bool onlineOnly = PropertyAccessor::findLong(orEmpty(filter), property::Online).value_or(0) != 0;
    for (const WindowsPrinter& printer : printers) {
        logDetail("System::nyxEnumWindowsPrinters() Print Object=", printer.name, " Port=", printer.portName);
        DeviceHandle handle = 0;
        if (nyxEnumSpecificPrinter(clientId, printer.portName.c_str(), handle) == ERROR_SUCCESS &&
            isAuthorized(handle) && transportMatches(transportOf(clientId, handle), transport) &&
            (!onlineOnly || isPrinterOnline(printer.name)))
            items.push_back(makeItem(handle, printer));
    }
    return ERROR_SUCCESS;
}

Status System::nyxEnumWindowsScanners(ClientId clientId, const char* transport, const char* filter, Items& items)
{
    // To the scanners' clients, a spooler that fails is a computer without scanners.
    listByPrinterPort(clientId, transport, filter, nyxEnumSpecificScanner, items);
    return ERROR_SUCCESS;
}

Status System::nyxEnumWindowsHids(ClientId clientId, const char* transport, const char* filter, Items& items)
{
    return listByPrinterPort(clientId, transport, filter, nyxEnumSpecificHid, items);
}

} // namespace tavdex
