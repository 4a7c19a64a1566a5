#include "api/callbacks/KelNetworkHidMonitor.h"
#include "api/exports/ExportFrame.h"
#include "api/system/System.h"

using namespace tavdex;

Status NyxOpenHid(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxOpenHid", client, handle).run([&] { return System::nyxOpenHid(client, handle); });
}

Status NyxCloseHid(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxCloseHid", client, handle).run([&] { return System::nyxCloseHid(client, handle); });
}

Status NyxDeleteHid(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxDeleteHid", client, handle).run([&] { return System::nyxDeleteHid(client, handle); });
}

Status NyxGetCurrentStateHid(ClientId client, DeviceHandle handle, std::uint32_t* state)
{
    return Export("NyxGetCurrentStateHid(", handle, ") clientId=", client)
        .require(state)
        .require(handle != 0, ERROR_INVALID_HANDLE)
        .run([&] { return System::nyxGetCurrentStateHid(client, handle, *state); }, ", state=", outNumber(state));
}

Status NyxGetLongHid(ClientId client, DeviceHandle handle, const char* key, std::uint32_t* value)
{
    // Keeps the log in place for the detail line, which also tells of a failed check.
    const ServiceScope services;
    if (!services)
        return ERROR_INVALID_FUNCTION;

    const auto get = [&] { return System::nyxGetLongHid(client, handle, key, *value); };
    const Status status = Export(Untraced{}).require(key && value).require(handle != 0, ERROR_INVALID_HANDLE).run(get);
    logDetail("NyxGetLongHid(clientId=", client, ", handle=", handle, ", key=", key, ") rc=", status, ", value=0x",
              [&] { return HexNumber{value ? *value : 0}; });
    return status;
}

Status NyxGetStringHid(ClientId client, DeviceHandle handle, const char* key, char* buffer, std::uint32_t bufferSize,
                       std::uint32_t* needed)
{
    return DeviceExport("NyxGetStringHid", client, handle)
        .require(key && buffer && bufferSize != 0 && needed)
        .run([&] { return System::nyxGetStringHid(client, handle, key, buffer, bufferSize, *needed); }, " key=", key,
             " value=", outText(buffer, bufferSize));
}

Status NyxRegisterForReportsHid(ClientId client, DeviceHandle handle, NyxDataCallback callback)
{
    return DeviceExport("NyxRegisterForReportsHid", client, handle).require(callback, ERROR_INVALID_FUNCTION).run([&] {
        // Also after a refusal: a HID that is out of reach now is what the monitor waits for.
        return followedBy([&] { return System::nyxRegisterForReportsHid(client, handle, callback); },
                          [] { KelNetworkHidMonitor::getInstance().start(); });
    });
}

Status NyxUnregisterForReportsHid(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxUnregisterForReportsHid", client, handle).run([&] {
        return System::nyxUnregisterForReportsHid(client, handle);
    });
}

Status NyxRegisterForReportsHids(ClientId client, NyxDataCallback callback)
{
    return ClientExport("NyxRegisterForReportsHids", client).require(callback).run([&] {
        return System::nyxRegisterForReportsHids(client, callback);
    });
}

Status NyxUnregisterForReportsHids(ClientId client)
{
    return ClientExport("NyxUnregisterForReportsHids", client).run([&] {
        return System::nyxUnregisterForReportsHids(client);
    });
}

Status NyxRegisterForNotificationsHid(ClientId client, DeviceHandle handle, NyxNotificationCallback callback)
{
    return DeviceExport("NyxRegisterForNotificationsHid", client, handle).require(callback && client != 0).run([&] {
        return System::nyxRegisterForNotificationsHid(client, handle, callback);
    });
}

Status NyxUnregisterForNotificationsHid(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxUnregisterForNotificationsHid", client, handle).require(client != 0).run([&] {
        return System::nyxUnregisterForNotificationsHid(client, handle);
    });
}
