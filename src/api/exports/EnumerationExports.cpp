// The devices that the library knows: all that are stored, those behind the printers of Windows, or one by its name.

#include "api/exports/ExportFrame.h"
#include "api/system/System.h"
#include "devices/DeviceProperties.h"
#include "foundation/text/Properties.h"

using namespace tavdex;

namespace {

/// A name that no stored device uses may be that of one which was plugged in just now.
template <class... Pieces>
Status lookUpOrDiscover(Export& frame, System::LookUp lookUp, ClientId client, const char* name, DeviceHandle* handle,
                        const Pieces&... failure)
{
    const auto find = [&] {
        if (const Status status = lookUp(client, name, *handle); status != ERROR_UNKNOWN_PORT)
            return status;
        if (frame.trace().isEnabled())
            frame.trace().log(failure..., ", performing local discovery");
        NyxDiscovery(client, NYX_LOCAL_TRANSPORT, "");
        return lookUp(client, name, *handle);
    };
    return frame.require(name && handle).run(find, " name=", name, " handle=", outNumber(handle));
}

Status enumWindowsDevices(const char* exportName, System::WindowsList list, ClientId client, const char* transport,
                          const char* filter, NyxWindowsEnumCallback callback)
{
    const auto enumerate = [&] {
        std::vector<std::string> items;
        const Status status = list(client, transport, filter, items);
        for (const std::string& item : items) {
            callback(client, handleOf(item),
                     PropertyAccessor::findString(item, property::Printerobjectname).value_or("").c_str(),
                     portOf(item).c_str());
        }
        return status;
    };
    return Export(exportName, "(clientId=", client, ", transport=", transport, ")")
        .require(transport && callback)
        .run(enumerate);
}

} // namespace

Status NyxEnumPrinters(ClientId client, const char* transport, const char* filter, NyxEnumCallback callback)
{
    return ClientExport("NyxEnumPrinters", client)
        .require(transport && callback)
        .run([&] { return System::NyxEnumPrinters(client, transport, filter, callback); }, " transport=", transport);
}

Status NyxEnumScanners(ClientId client, const char* transport, const char* filter, NyxEnumCallback callback)
{
    return ClientExport("NyxEnumScanners", client)
        .require(transport && callback)
        .run([&] { return System::nyxEnumScanners(client, transport, filter, callback); }, " transport=", transport);
}

Status NyxEnumHids(ClientId client, const char* transport, const char* /*filter*/, NyxEnumCallback callback)
{
    return ClientExport("NyxEnumHids", client)
        .require(transport && callback)
        .run([&] { return System::nyxEnumHids(client, transport, callback); }, " transport=", transport);
}

Status NyxEnumCardReaders(ClientId client, const char* transport, const char* /*filter*/, NyxEnumCallback callback)
{
    return ClientExport("NyxEnumCardReaders", client).require(transport && callback).run([&] {
        return System::nyxEnumCardReaders(client, transport, callback);
    });
}

Status NyxEnumSpecificPrinter(ClientId client, const char* name, DeviceHandle* handle)
{
    ClientExport frame("NyxEnumSpecificPrinter", client, " portname=", name);
    return lookUpOrDiscover(frame, System::nyxEnumSpecificPrinter, client, name, handle,
                            " NyxEnumSpecificPrinter() failed");
}

Status NyxEnumSpecificScanner(ClientId client, const char* name, DeviceHandle* handle)
{
    ClientExport frame("NyxEnumSpecificScanner", client, " deviceName= ", name);
    return lookUpOrDiscover(frame.require(!orEmpty(name).empty()), System::nyxEnumSpecificScanner, client, name, handle,
                            " NyxEnumSpecificScanner() rc=", ERROR_UNKNOWN_PORT);
}

Status NyxEnumSpecificHid(ClientId client, const char* name, DeviceHandle* handle)
{
    ClientExport frame("NyxEnumSpecificHid", client, " deviceName= ", name);
    return lookUpOrDiscover(frame, System::nyxEnumSpecificHid, client, name, handle,
                            " NyxEnumSpecificHid() rc=", ERROR_UNKNOWN_PORT);
}

Status NyxEnumSpecificCardReader(ClientId client, const char* name, DeviceHandle* handle)
{
    return ClientExport("NyxEnumSpecificCardReader", client, " deviceName= ", name)
        .require(name && handle)
        .run([&] { return System::nyxEnumSpecificCardReader(client, name, *handle); }, " name=", name,
             " handle=", outNumber(handle));
}

Status NyxEnumWindowsPrinters(ClientId client, const char* transport, const char* filter,
                              NyxWindowsEnumCallback callback)
{
    return enumWindowsDevices("NyxEnumWindowsPrinters", System::nyxEnumWindowsPrinters, client, transport, filter,
                              callback);
}

Status NyxEnumWindowsScanners(ClientId client, const char* transport, const char* filter,
                              NyxWindowsEnumCallback callback)
{
    return enumWindowsDevices("NyxEnumWindowsScanners", System::nyxEnumWindowsScanners, client, transport, filter,
                              callback);
}

Status NyxEnumWindowsHids(ClientId client, const char* transport, const char* filter, NyxWindowsEnumCallback callback)
{
    return enumWindowsDevices("NyxEnumWindowsHids", System::nyxEnumWindowsHids, client, transport, filter, callback);
}

Status NyxValidatePortName(ClientId client, const char* name)
{
    return ClientExport("NyxValidatePortName", client)
        .require(name)
        .run([&] { return System::nyxValidatePortName(client, name); }, " name=", name);
}
