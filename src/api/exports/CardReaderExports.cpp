#include "api/exports/ExportFrame.h"
#include "api/system/System.h"
#include "foundation/registry/Settings.h"

using namespace tavdex;

namespace {

bool anyTransportSupports(std::string_view family)
{
    Settings settings;
    std::vector<std::string> transports;
    for (const char* list : {section::LocalTransports, section::NetworkTransports})
        settings.getValueNames(list, transports, Scope::Local);

    std::vector<std::string> families;
    for (const std::string& transport : transports)
        settings.getSupportedDevices(families, transport.c_str());
    return std::ranges::any_of(families, [&](const std::string& name) { return equalsIgnoringCase(name, family); });
}

} // namespace

Status NyxOpenCardReader(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxOpenCardReader", client, handle).run([&] {
        return System::nyxOpenCardReader(client, handle);
    });
}

Status NyxCloseCardReader(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxCloseCardReader", client, handle).run([&] {
        return System::nyxCloseCardReader(client, handle);
    });
}

Status NyxExchangeBidiCardReader(ClientId client, DeviceHandle handle, const std::uint8_t* request,
                                 std::uint32_t requestSize, std::uint8_t* reply, std::uint32_t replySize,
                                 std::uint32_t* needed)
{
    return DeviceExport("NyxExchangeBidiCardReader", client, handle).require(request && reply && needed).run([&] {
        *needed = 0;
        return System::nyxExchangeBidiCardReader(client, handle, {request, requestSize}, reply, replySize, *needed);
    });
}

Status NyxRegisterForReportsCardReader(ClientId client, NyxCardReaderReportCallback callback)
{
    return ClientExport("NyxRegisterForReportsCardReader", client).require(callback).run([&] {
        return anyTransportSupports(NYX_FAMILY_KEL_CARD_READER)
                   ? System::nyxRegisterForReportsCardReader(client, callback)
                   : ERROR_NOT_SUPPORTED;
    });
}

Status NyxUnregisterForReportsCardReader(ClientId client)
{
    return ClientExport("NyxUnregisterForReportsCardReader", client).run([&] {
        return System::nyxUnregisterForReportsCardReader(client);
    });
}

Status NyxRegisterForAsyncDataCardReader(ClientId client, DeviceHandle handle, NyxDataCallback callback)
{
    return DeviceExport("NyxRegisterForAsyncDataCardReader", client, handle).run([&] {
        return System::nyxRegisterForAsyncDataCardReader(client, handle, callback);
    });
}

Status NyxUnregisterForAsyncDataCardReader(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxUnregisterForAsyncDataCardReader", client, handle).run([&] {
        return System::nyxUnregisterForAsyncDataCardReader(client, handle);
    });
}

Status NyxRegisterForNotificationsCardReader(ClientId client, DeviceHandle handle, NyxNotificationCallback callback)
{
    return DeviceExport("NyxRegisterForNotificationsCardReader", client, handle)
        .require(callback && client != 0)
        .run([&] { return System::nyxRegisterForNotificationsCardReader(client, handle, callback); });
}

Status NyxUnregisterForNotificationsCardReader(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxUnregisterForNotificationsCardReader", client, handle).require(client != 0).run([&] {
        return System::nyxUnregisterForNotificationsCardReader(client, handle);
    });
}
