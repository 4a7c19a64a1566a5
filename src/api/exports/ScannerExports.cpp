#include "api/exports/ExportFrame.h"
#include "api/system/SecurityManagerLibrary.h"
#include "api/system/System.h"
#include "foundation/text/Passwords.h"

using namespace tavdex;

namespace {

/// Runs `operation`, and then asks the firewall to let the scanner's traffic through, whatever the operation answered.
template <class Operation>
Status withFirewallRequest(Operation operation, ClientId client, DeviceHandle handle)
{
    return followedBy(operation, [&] {
        System::registerScannerFirewallException(SecurityManagerLibrary::getInstance(), client, handle);
    });
}

/// A piece for a value that may be a scan profile.
auto loggable(const char* value)
{
    return [=] { return withoutPassword(orEmpty(value)); };
}

} // namespace

Status NyxOpenScanner(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxOpenScanner", client, handle).run([&] {
        return withFirewallRequest([&] { return System::nyxOpenScanner(client, handle); }, client, handle);
    });
}

Status NyxCloseScanner(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxCloseScanner", client, handle).run([&] { return System::nyxCloseScanner(client, handle); });
}

Status NyxDeleteScanner(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxDeleteScanner", client, handle).run([&] {
        return System::nyxDeleteScanner(client, handle);
    });
}

Status NyxStartJobScanner(ClientId client, DeviceHandle handle, const char* parameters)
{
    return DeviceExport("NyxStartJobScanner", client, handle).run([&] {
        return System::nyxStartJobScanner(client, handle, parameters);
    });
}

Status NyxEndJobScanner(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxEndJobScanner", client, handle).run([&] {
        return withFirewallRequest([&] { return System::nyxEndJobScanner(client, handle); }, client, handle);
    });
}

Status NyxCancelJobScanner(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxCancelJobScanner", client, handle).run([&] {
        return System::nyxCancelJobScanner(client, handle);
    });
}

Status NyxSetJobStringScanner(ClientId client, DeviceHandle handle, const char* key, const char* value)
{
    return DeviceExport("NyxSetJobStringScanner", client, handle)
        .require(value, ERROR_INVALID_HANDLE)
        .require(key)
        .run([&] { return System::nyxSetJobStringScanner(client, handle, key, value); }, " key=", key,
             " value=", loggable(value));
}

Status NyxGetJobStringScanner(ClientId client, DeviceHandle handle, const char* key, char* buffer,
                              std::uint32_t bufferSize, std::uint32_t* needed)
{
    const auto get = [&] {
        std::uint32_t unwanted = 0;
        return System::nyxGetJobStringScanner(client, handle, key, buffer, bufferSize, needed ? *needed : unwanted);
    };
    return DeviceExport("NyxGetJobStringScanner", client, handle)
        .require(key)
        .run(get, " key=", key, " value=", outText(buffer, bufferSize));
}

Status NyxExchangeDataScanner(ClientId client, DeviceHandle handle, const std::uint8_t* request,
                              std::uint32_t requestSize, std::uint8_t* reply, std::uint32_t replySize,
                              std::uint32_t* needed)
{
    return DeviceExport("NyxExchangeDataScanner", client, handle)
        .require(request && reply && needed && requestSize != 0 && replySize != 0)
        .run([&] {
            *needed = 0;
            return System::nyxExchangeDataScanner(client, handle, {request, requestSize}, reply, replySize, *needed);
        });
}

Status NyxGetCurrentStateScanner(ClientId client, DeviceHandle handle, std::uint32_t* state)
{
    return Export("NyxGetCurrentStateScanner(", handle, ") clientId=", client)
        .require(state)
        .run([&] { return System::nyxGetCurrentStateScanner(client, handle, *state); }, " state=", outNumber(state));
}

Status NyxGetLongScanner(ClientId client, DeviceHandle handle, const char* key, std::uint32_t* value)
{
    return DeviceExport("NyxGetLongScanner", client, handle)
        .require(key && value)
        .run([&] { return System::nyxGetLongScanner(client, handle, key, *value); }, " key=", key,
             " value=", outNumber(value));
}

Status NyxGetStringScanner(ClientId client, DeviceHandle handle, const char* key, char* buffer,
                           std::uint32_t bufferSize, std::uint32_t* needed)
{
    return DeviceExport("NyxGetStringScanner", client, handle)
        .require(key && buffer && bufferSize != 0 && needed)
        .run([&] { return System::nyxGetStringScanner(client, handle, key, buffer, bufferSize, *needed); },
             " key=", key, " value=", outText(buffer, bufferSize));
}

Status NyxSetStringScanner(ClientId client, DeviceHandle handle, const char* key, const char* value)
{
    return Export("NyxSetStringScanner() handle=", handle, " clientId=", client)
        .require(handle != 0, ERROR_INVALID_HANDLE)
        .require(key && value)
        .run([&] { return System::nyxSetStringScanner(client, handle, key, value); }, " key=", key,
             " value=", loggable(value));
}

Status NyxRegisterForAsyncDataScanner(ClientId client, DeviceHandle handle, std::uint32_t mask,
                                      NyxScannerDataCallback callback)
{
    return DeviceExport("NyxRegisterForAsyncDataScanner", client, handle)
        .run([&] { return System::nyxRegisterForAsyncDataScanner(client, handle, mask, callback); }, " mask=", mask);
}

Status NyxUnregisterForAsyncDataScanner(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxUnregisterForAsyncDataScanner", client, handle).run([&] {
        return System::nyxUnregisterForAsyncDataScanner(client, handle);
    });
}

Status NyxGetWiaScannerInfo(ClientId client, const char* param, char* buffer, std::uint32_t bufferSize,
                            std::uint32_t* needed)
{
    return ClientExport("NyxGetWiaScannerInfo", client, "param = ", param).require(param && needed).run([&] {
        return System::nyxGetWiaScannerInfo(client, param, buffer, bufferSize, *needed);
    });
}
