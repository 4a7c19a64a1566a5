#include "api/discovery/DiscoveryManager.h"
#include "api/system/SecurityManagerLibrary.h"
#include "api/system/Sessions.h"
#include "api/system/System.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/errors/Exception.h"
#include "foundation/system/Spooler.h"
#include "foundation/text/Properties.h"
#include "foundation/text/Text.h"

namespace tavdex {
namespace {

/// Whether the device was reached and is merely taken, so that finding it again would not help.
bool isTaken(DeviceKind kind, Status status)
{
    if (status == ERROR_DUP_NAME)
        return kind == DeviceKind::Hid || kind == DeviceKind::CardReader;
    return status == ERROR_BUSY;
}

/// A successful open stays a user of the table until its close.
template <class User>
Status openAndKeep(User&& session, ClientId clientId)
{
    const Status status = session->open(clientId);
    if (status == ERROR_SUCCESS)
        session.keep();
    return status;
}

/// A device that does not open may have moved to another port or address. Its transport is then asked to find it again,
/// and it gets a second chance.
template <class S>
Status openDevice(SessionTable<S>& table, ClientId clientId, DeviceHandle handle)
{
    std::string properties;
    {
        // Released before the search, so that a device without other users is rebuilt from what that stores.
        auto session = table.acquire(handle);
        const Status status = openAndKeep(session, clientId);
        if (status == ERROR_SUCCESS || isTaken(S::kKind, status) || !session->hasDevice())
            return status;
        properties = session->getProperties();
    }

    // What the transport reports back is logged, published and stored.
    PropertyAccessor::remove(properties, property::HttpPostPassword);
    ignoreFailure([&] { DiscoveryManager::getInstance().discoverSpecific(properties); });
    if constexpr (S::kKind != DeviceKind::Hid)
        return openAndKeep(table.acquire(handle), clientId);
    // A HID's second attempt asks the firewall to let its traffic through, whatever it answered.
    return followedBy(
        [&] { return openAndKeep(table.acquire(handle), clientId); },
        [&] { System::registerHidFirewallException(SecurityManagerLibrary::getInstance(), clientId, handle); });
}

template <class S>
Status deleteDevice(const SessionTable<S>& table, DeviceHandle handle)
{
    return table.contains(handle) ? ERROR_BUSY : DevicePersistence::getInstance().remove(S::kKind, handle);
}

/// The port of the local printer that is shared as "\\server\share", whichever server that names.
bool findWindowsPrinterPort(std::string_view name, std::string& portName)
{
    constexpr std::string_view kPrefix = "\\\\";
    const std::size_t serverEnd = name.find('\\', kPrefix.size());
    if (!name.starts_with(kPrefix) || serverEnd == std::string_view::npos)
        return false;

    std::vector<WindowsPrinter> localPrinters;
    if (listLocalPrinters(localPrinters) != ERROR_SUCCESS)
        return false;
    for (const WindowsPrinter& printer : localPrinters) {
        if (printer.shareName && equalsIgnoringCase(*printer.shareName, name.substr(serverEnd + 1))) {
            portName = printer.portName;
            return true;
        }
    }
    return false;
}

Status findByPort(DeviceKind kind, const std::string& portName, DeviceHandle& handle)
{
    handle = 0;
    std::string properties;
    if (const Status status = DevicePersistence::getInstance().findByPort(kind, portName, properties))
        return status;
    return PropertyAccessor::getLong(properties, property::Handle, handle);
}

Status findByShareOrPort(DeviceKind kind, const char* name, DeviceHandle& handle)
{
    std::string portName = name;
    findWindowsPrinterPort(name, portName);
    return findByPort(kind, portName, handle);
}

} // namespace

Status System::nyxOpenPrinter(ClientId clientId, DeviceHandle handle)
{
    return openDevice(printers(), clientId, handle);
}

Status System::nyxOpenScanner(ClientId clientId, DeviceHandle handle)
{
    return openDevice(scanners(), clientId, handle);
}

Status System::nyxOpenHid(ClientId clientId, DeviceHandle handle)
{
    return openDevice(hids(), clientId, handle);
}

Status System::nyxOpenCardReader(ClientId clientId, DeviceHandle handle)
{
    return openDevice(cardReaders(), clientId, handle);
}

Status System::nyxClosePrinter(ClientId clientId, DeviceHandle handle)
{
    return printers().close(handle, clientId);
}

Status System::nyxCloseScanner(ClientId clientId, DeviceHandle handle)
{
    return scanners().close(handle, clientId);
}

Status System::nyxCloseHid(ClientId clientId, DeviceHandle handle)
{
    return hids().close(handle, clientId);
}

Status System::nyxCloseCardReader(ClientId clientId, DeviceHandle handle)
{
    return cardReaders().close(handle, clientId);
}

Status System::nyxDeletePrinter(ClientId, DeviceHandle handle)
{
    return deleteDevice(printers(), handle);
}

Status System::nyxDeleteScanner(ClientId, DeviceHandle handle)
{
    return deleteDevice(scanners(), handle);
}

Status System::nyxDeleteHid(ClientId, DeviceHandle handle)
{
    return deleteDevice(hids(), handle);
}

Status System::nyxEnumSpecificPrinter(ClientId, const char* name, DeviceHandle& handle)
{
    return findByShareOrPort(DeviceKind::Printer, name, handle);
}

Status System::nyxEnumSpecificScanner(ClientId, const char* name, DeviceHandle& handle)
{
    return findByShareOrPort(DeviceKind::Scanner, name, handle);
}

Status System::nyxEnumSpecificHid(ClientId, const char* portName, DeviceHandle& handle)
{
    return findByPort(DeviceKind::Hid, portName, handle);
}

Status System::nyxEnumSpecificCardReader(ClientId, const char* name, DeviceHandle& handle)
{
    return findByShareOrPort(DeviceKind::CardReader, name, handle);
}

} // namespace tavdex
