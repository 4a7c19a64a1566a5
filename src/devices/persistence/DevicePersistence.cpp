#include "devices/persistence/DevicePersistence.h"

#include "devices/DeviceProperties.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/PersistenceStore.h"
#include "foundation/text/Properties.h"

namespace tavdex {
namespace {

constexpr UINT kPrinterStoredMessage = WM_USER + 100;

const char* storeOf(DeviceKind kind)
{
    constexpr const char* kStores[] = {section::PrinterStore, section::ScannerStore, section::HidStore,
                                       section::CardReaderStore};
    return kStores[static_cast<int>(kind)];
}

void announce(DeviceHandle printer)
{
    const std::string name = Localize::getInstance().getLocalId() + "_enumeratorWindow";
    if (HWND window = FindWindowA(name.c_str(), name.c_str()))
        PostMessageA(window, kPrinterStoredMessage, 0, printer);
}

} // namespace

Status DevicePersistence::save(DeviceKind kind, const std::string& properties)
{
    DeviceHandle handle = 0;
    if (const Status status = PropertyAccessor::getLong(properties, property::Handle, handle))
        return status;
    return PersistenceStore::getInstance().write(storeOf(kind), handle, properties);
}

Status DevicePersistence::saveChange(DeviceKind kind, const std::string& properties,
                                     const std::function<void(std::string&)>& change)
{
    DeviceHandle handle = 0;
    if (const Status status = PropertyAccessor::getLong(properties, property::Handle, handle))
        return status;

    PersistenceStore& store = PersistenceStore::getInstance();
    const InterProcessLock lock = store.lock();
    std::string stored;
    // Another process deleted the device meanwhile, or uninstalled the library: one change must not bring it back.
    if (const Status status = read(kind, handle, stored))
        return status;
    change(stored);
    return store.write(storeOf(kind), handle, stored);
}

Status DevicePersistence::persistPrinter(std::string properties)
{
    DeviceHandle handle = 0;
    std::string transport;
    if (const Status status = PropertyAccessor::getLong(properties, property::Handle, handle) |
                              PropertyAccessor::getString(properties, property::Transport, transport))
        return status;

    // Discoveries also run in the background, and must not undo what a client sets between this read and the save.
    const InterProcessLock lock = PersistenceStore::getInstance().lock();
    std::string stored;
    read(DeviceKind::Printer, handle, stored);
    const std::string storedPort = portOf(stored);

    if (transport == NYX_TRANSPORT_RUV3) {
        if (portOf(properties).empty())
            PropertyAccessor::setString(properties, property::Portname, storedPort);
        const Status status = save(DeviceKind::Printer, properties);
        announce(handle);
        return status;
    }

    if (!storedPort.empty())
        PropertyAccessor::setString(properties, property::Portname, storedPort);
    if (const auto trueEndOfJob = PropertyAccessor::findLong(stored, property::TrueEndOfJob))
        PropertyAccessor::setLong(properties, property::TrueEndOfJob, *trueEndOfJob);
    return save(DeviceKind::Printer, properties);
}

Status DevicePersistence::read(DeviceKind kind, DeviceHandle handle, std::string& properties)
{
    return PersistenceStore::getInstance().read(storeOf(kind), handle, properties);
}

Status DevicePersistence::findByPort(DeviceKind kind, const std::string& portName, std::string& properties)
{
    return PersistenceStore::getInstance().findByPortName(storeOf(kind), portName, properties);
}

std::vector<std::string> DevicePersistence::enumerate(DeviceKind kind)
{
    std::vector<std::string> devices;
    PersistenceStore::getInstance().readAll(storeOf(kind), devices);
    return devices;
}

Status DevicePersistence::remove(DeviceKind kind, DeviceHandle handle)
{
    return PersistenceStore::getInstance().remove(storeOf(kind), handle);
}

} // namespace tavdex
