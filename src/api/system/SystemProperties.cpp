#include "api/discovery/DiscoveryManager.h"
#include "api/system/Sessions.h"
#include "api/system/System.h"
#include "devices/persistence/DevicePersistence.h"
#include "devices/persistence/PrinterCacheStore.h"
#include "foundation/CopyOut.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/ServiceScope.h"
#include "foundation/text/Properties.h"
#include "foundation/text/Text.h"
#include "tasks/kel/KelPrinterCache.h"

#include <algorithm>
#include <cstring>

namespace tavdex {
namespace {

using Descriptor = PropertyAccessor::Descriptor;

/// The getters answer from the store, so they work for a device that nobody has open.
Status readStored(DeviceKind kind, DeviceHandle handle, std::string& properties)
{
    return DevicePersistence::getInstance().read(kind, handle, properties);
}

Status getStoredLong(DeviceKind kind, DeviceHandle handle, Descriptor descriptor, std::uint32_t& value)
{
    value = 0;
    std::string properties;
    if (const Status status = readStored(kind, handle, properties))
        return status;
    return PropertyAccessor::getLong(properties, descriptor, value);
}

Status getNetworkConnection(ClientId clientId, DeviceHandle handle, std::uint32_t& value)
{
    // The stored block is a cache reply without its first eight bytes.
    constexpr std::uint8_t kReplyStart[] = {0xA5, 0x00, 0x00, 0x50, 0xE0, 0x81, 0x00, 0xF0};
    constexpr std::uint32_t kNetworkConnectionEntry = 1400;
    constexpr std::size_t kLargestCache = 2048;

    value = 0;
    std::uint8_t stored[kLargestCache];
    std::uint32_t size = 0;
    if (const Status status =
            NyxGetByteArrayPrinter(clientId, handle, property::PersistedPrinterCache, stored, sizeof stored, &size))
        return status;

    Data reply(kReplyStart, sizeof kReplyStart);
    reply.append(stored, size);
    Data entry;
    if (const Status status = KelPrinterCache(reply).getEntry(kNetworkConnectionEntry, entry))
        return status;
    if (entry.getSize() == 0)
        return ERROR_NOT_FOUND;
    value = entry.bytes().front();
    return ERROR_SUCCESS;
}

/// Leaves `name` alone when no print queue leads to the device.
Status getPrintObjectName(System::WindowsList list, ClientId clientId, DeviceHandle handle, std::string& name)
{
    std::vector<std::string> items;
    if (const Status status = list(clientId, NYX_ALL_TRANSPORT, nullptr, items))
        return status;
    for (const std::string& item : items) {
        if (PropertyAccessor::findLong(item, property::Handle) == handle)
            return PropertyAccessor::getString(item, property::Printerobjectname, name);
    }
    return ERROR_SUCCESS;
}

Status getString(DeviceKind kind, System::WindowsList list, ClientId clientId, DeviceHandle handle,
                 Descriptor descriptor, char* buffer, std::uint32_t size, std::uint32_t& needed)
{
    needed = 0;
    std::string properties;
    if (const Status status = readStored(kind, handle, properties))
        return status;
    if (descriptor == property::TransportString && kind != DeviceKind::Hid)
        return copyOut(properties, buffer, size, needed);

    std::string value;
    const Status status = descriptor == property::Printerobjectname
                              ? getPrintObjectName(list, clientId, handle, value)
                              : PropertyAccessor::getString(properties, descriptor, value);
    return status != ERROR_SUCCESS ? status : copyOut(value, buffer, size, needed);
}

/// A printer that does not answer may have moved: it is searched for after each time-out.
Status requestCache(ClientId clientId, DeviceHandle handle, Data& cache)
{
    constexpr int kAttempts = 2;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string properties;
        {
            const auto session = printers().acquire(handle);
            properties = session->getProperties();
            if (const Status status = session->getCache(clientId, cache); status != ERROR_TIMEOUT)
                return status;
        }
        // The tear-down waits for this call, and nobody would take the reply.
        if (ServiceScope::isClosing())
            break;
        ignoreFailure([&] { DiscoveryManager::getInstance().discoverSpecific(properties); });
    }
    return ERROR_TIMEOUT;
}

} // namespace

Status System::nyxGetLongPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor, std::uint32_t& value)
{
    if (Descriptor(descriptor) == property::NetworkConnection)
        return getNetworkConnection(clientId, handle, value);
    return getStoredLong(DeviceKind::Printer, handle, descriptor, value);
}

Status System::nyxGetLongScanner(ClientId, DeviceHandle handle, const char* descriptor, std::uint32_t& value)
{
    return getStoredLong(DeviceKind::Scanner, handle, descriptor, value);
}

Status System::nyxGetLongHid(ClientId, DeviceHandle handle, const char* descriptor, std::uint32_t& value)
{
    return getStoredLong(DeviceKind::Hid, handle, descriptor, value);
}

Status System::nyxGetStringPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor, char* buffer,
                                   std::uint32_t size, std::uint32_t& needed)
{
    *buffer = '\0';
    return getString(DeviceKind::Printer, nyxEnumWindowsPrinters, clientId, handle, descriptor, buffer, size, needed);
}

Status System::nyxGetStringScanner(ClientId clientId, DeviceHandle handle, const char* descriptor, char* buffer,
                                   std::uint32_t size, std::uint32_t& needed)
{
    *buffer = '\0';
    return getString(DeviceKind::Scanner, nyxEnumWindowsScanners, clientId, handle, descriptor, buffer, size, needed);
}

Status System::nyxGetStringHid(ClientId clientId, DeviceHandle handle, const char* descriptor, char* buffer,
                               std::uint32_t size, std::uint32_t& needed)
{
    return getString(DeviceKind::Hid, nyxEnumWindowsHids, clientId, handle, descriptor, buffer, size, needed);
}

Status System::nyxGetWideStringPrinter(ClientId, DeviceHandle handle, const char* descriptor, wchar_t* buffer,
                                       std::uint32_t size, std::uint32_t& needed)
{
    needed = 0;
    std::memset(buffer, 0, std::min<std::size_t>(size, sizeof(wchar_t)));

    std::string properties;
    if (const Status status = readStored(DeviceKind::Printer, handle, properties))
        return status;
    std::string value;
    if (const Status status = PropertyAccessor::getString(properties, descriptor, value))
        return status;
    return copyOut(toWide(value), buffer, size, needed);
}

Status System::nyxGetByteArrayPrinter(ClientId, DeviceHandle handle, const char* descriptor, std::uint8_t* buffer,
                                      std::uint32_t size, std::uint32_t& needed)
{
    needed = 0;
    if (Descriptor(descriptor).starts_with(property::PersistedPrinterCache)) {
        Data cache;
        if (const Status status = PrinterCacheStore::getInstance().readCache(handle, cache))
            return status;
        return copyOut(cache.bytes(), buffer, size, needed);
    }

    std::string properties;
    if (const Status status = readStored(DeviceKind::Printer, handle, properties))
        return status;
    return PropertyAccessor::getByteArray(properties, descriptor, buffer, size, needed);
}

Status System::nyxGetCachePrinter(ClientId clientId, DeviceHandle handle, std::uint8_t* buffer, std::uint32_t size,
                                  std::uint32_t& needed)
{
    constexpr std::uint32_t kRoomForCache = 1024;

    needed = 0;
    Data cache(kRoomForCache);
    if (const Status status = requestCache(clientId, handle, cache))
        return status;
    if (cache.getSize() <= size)
        PrinterCacheStore::getInstance().writeCache(handle, cache);
    return copyOut(cache.bytes(), buffer, size, needed);
}

Status System::nyxSetLongPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor, std::uint32_t value)
{
    return printers().acquire(handle)->setLong(clientId, descriptor, value);
}

Status System::nyxSetStringPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor, const char* value)
{
    if (Descriptor(descriptor) == property::CancelPreviousJobs)
        return cancelPreviousJobs(clientId, handle);
    return printers().acquire(handle)->setString(clientId, descriptor, value);
}

Status System::nyxSetStringScanner(ClientId clientId, DeviceHandle handle, const char* descriptor, const char* value)
{
    return scanners().acquire(handle)->setString(clientId, descriptor, value);
}

Status System::nyxSetByteArrayPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor, Bytes value)
{
    Data data(value);
    return printers().acquire(handle)->setByteArray(clientId, descriptor, data);
}

Status System::nyxGetCurrentStatePrinter(ClientId, DeviceHandle handle, std::uint32_t& state)
{
    return printers().acquire(handle)->getCurrentState(&state);
}

Status System::nyxGetCurrentStateScanner(ClientId, DeviceHandle handle, std::uint32_t& state)
{
    return scanners().acquire(handle)->getCurrentState(&state);
}

Status System::nyxGetCurrentStateHid(ClientId, DeviceHandle handle, std::uint32_t& state)
{
    return hids().acquire(handle)->getCurrentState(&state);
}

} // namespace tavdex
