#include "api/system/System.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/RegistryKey64.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"
#include "plugins/transports/Transports.h"

#include <algorithm>

namespace tavdex {
namespace {

using Texts = std::vector<std::string>;

/// The scanner of an all-in-one device is stored this far above its HID.
constexpr DeviceHandle kHidToScanner = 200;

Texts storedDevices(DeviceKind kind, const char* filter = nullptr)
{
    const std::string wanted(orEmpty(filter));
    Texts devices = DevicePersistence::getInstance().enumerate(kind);
    std::erase_if(devices, [&](const std::string& device) { return !System::matchesFilter(device, wanted); });
    return devices;
}

/// Picks out the devices of one transport, or of one type of transports.
class TransportChoice
{
public:
    explicit TransportChoice(const char* transportOrType) : names_(Transports::getTransports(transportOrType)) {}

    /// Calls `list(handle, transport)` when the device is among them.
    template <class List>
    void ifChosen(const std::string& device, List list) const
    {
        const auto handle = PropertyAccessor::findLong(device, property::Handle);
        const auto transport = PropertyAccessor::findString(device, property::Transport);
        if (handle && transport && std::ranges::find(names_, *transport) != names_.end())
            list(*handle, *transport);
    }

private:
    Texts names_;
};

/// One product's copy of the library hides some HIDs while a certain program is set to start with Windows.
bool listsAllHids()
{
    if (!contains(toLower(Localize::getInstance().getModulePath()), "wexo"))
        return true;
    try {
        const RegistryKey64 run("Software\\Microsoft\\Windows\\CurrentVersion\\Run", false, HKEY_LOCAL_MACHINE,
                                RegistryKey64::kReadWrite);
        std::string command;
        return !run.getValue("TRQWAVNOX", command);
    } catch (const Win32Exception&) {
        return true;
    }
}

bool isHidden(DeviceHandle hid)
{
    std::string scanner;
    DevicePersistence::getInstance().read(DeviceKind::Scanner, hid + kHidToScanner, scanner);
    return contains(toLower(PropertyAccessor::findString(scanner, property::ScannerModel).value_or("")), "veltrax");
}

} // namespace

Status System::NyxEnumPrinters(ClientId clientId, const char* transport, const char* filter, NyxEnumCallback callback)
{
    const TransportChoice choice(transport);
    for (const std::string& printer : storedDevices(DeviceKind::Printer, filter)) {
        choice.ifChosen(printer, [&](DeviceHandle handle, const std::string& name) {
            logDetail("System::NyxEnumPrinters() enumerated handle=", handle, " transport=", name);
            callback(clientId, handle);
        });
    }
    return ERROR_SUCCESS;
}

Status System::nyxEnumScanners(ClientId clientId, const char* transport, const char* filter, NyxEnumCallback callback)
{
    const TransportChoice choice(transport);
    std::uint32_t item = 0;
    for (const std::string& scanner : storedDevices(DeviceKind::Scanner, filter)) {
        logDetail("System::nyxEnumScanners: item ", ++item, " has transport: ", scanner);
        choice.ifChosen(scanner, [&](DeviceHandle handle, const std::string& name) {
            callback(clientId, handle);
            logDetail("System::nyxEnumScanners: enum device ", handle, " of type ", name);
        });
    }
    return ERROR_SUCCESS;
}

Status System::nyxEnumHids(ClientId clientId, const char* transport, NyxEnumCallback callback)
{
    const TransportChoice choice(transport);
    const bool listAllHids = listsAllHids();
    for (const std::string& hid : storedDevices(DeviceKind::Hid)) {
        choice.ifChosen(hid, [&](DeviceHandle handle, const std::string& name) {
            if (!listAllHids && isHidden(handle))
                return;
            logDetail("System::nyxEnumHids() enumerated handle=", handle, " transport=", name);
            callback(clientId, handle);
        });
    }
    return ERROR_SUCCESS;
}

Status System::nyxEnumCardReaders(ClientId clientId, const char* transport, NyxEnumCallback callback)
{
    const TransportChoice choice(transport);
    for (const std::string& reader : storedDevices(DeviceKind::CardReader)) {
        choice.ifChosen(reader, [&](DeviceHandle handle, const std::string& name) {
            callback(clientId, handle);
            logDetail("System::nyxEnumCardReaders() enumerated handle=", handle, " transport=", name);
        });
    }
    return ERROR_SUCCESS;
}

bool System::matchesFilter(const std::string& deviceProperties, const std::string& filter)
{
    Texts names;
    listXmlElements(filter, names);
    return std::ranges::all_of(names, [&](const std::string& name) {
        const std::string_view wanted = findXmlElement(filter, name).value_or("");
        if (equalsIgnoringCase(wanted, findXmlElement(deviceProperties, name).value_or("")))
            return true;
        // Whatever its name, an element may also hold one of the device's several IPv6 addresses.
        const auto addresses = PropertyAccessor::findString(deviceProperties, property::Ipv6Addresses);
        return addresses && contains(*addresses, toUpper(wanted) + ';');
    });
}

Status System::nyxValidatePortName(ClientId, const char* portName)
{
    const TracedCall trace("System::nyxValidatePortName()  port=", portName);
    const bool taken = std::ranges::any_of(storedDevices(DeviceKind::Printer), [&](const std::string& printer) {
        return PropertyAccessor::findString(printer, property::Portname) == portName;
    });
    return taken ? ERROR_DUP_NAME : ERROR_SUCCESS;
}

} // namespace tavdex
