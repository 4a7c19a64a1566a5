#include "api/exports/ExportFrame.h"
#include "api/system/PrintJobRegistry.h"
#include "api/system/System.h"

#include <cstring>

using namespace tavdex;

namespace {

/// The narrow and the wide start are one call, also in the log.
template <class Start, class Char>
Status startJob(Start start, ClientId client, DeviceHandle handle, std::uint32_t spoolerJobId, const Char* printObject,
                const Char* hostName, const Char* jobName, const Char* userName)
{
    const auto startIt = [&] { return start(client, handle, spoolerJobId, printObject, hostName, jobName, userName); };
    return DeviceExport("NyxStartJobPrinter", client, handle)
        .require(printObject)
        .run([&] { return PrintJobRegistry::getInstance().startJob(handle, startIt); }, " printObject=", printObject,
             " spoolerJobId=", spoolerJobId);
}

} // namespace

Status NyxOpenPrinter(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxOpenPrinter", client, handle).run([&] { return System::nyxOpenPrinter(client, handle); });
}

Status NyxClosePrinter(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxClosePrinter", client, handle).run([&] { return System::nyxClosePrinter(client, handle); });
}

Status NyxDeletePrinter(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxDeletePrinter", client, handle).run([&] {
        return System::nyxDeletePrinter(client, handle);
    });
}

Status NyxStartJobPrinter(ClientId client, DeviceHandle handle, std::uint32_t spoolerJobId, const char* printObject,
                          const char* hostName, const char* jobName, const char* userName)
{
    return startJob(System::nyxStartJobPrinter, client, handle, spoolerJobId, printObject, hostName, jobName, userName);
}

Status NyxStartJobPrinterW(ClientId client, DeviceHandle handle, std::uint32_t spoolerJobId, const wchar_t* printObject,
                           const wchar_t* hostName, const wchar_t* jobName, const wchar_t* userName)
{
    return startJob(System::nyxStartJobPrinterW, client, handle, spoolerJobId, printObject, hostName, jobName,
                    userName);
}

Status NyxWritePrinter(ClientId client, DeviceHandle handle, const std::uint8_t* buffer, std::uint32_t bufferSize,
                       std::uint32_t* bytesWritten)
{
    const auto write = [&] {
        return PrintJobRegistry::getInstance().write(client, handle, {buffer, bufferSize}, *bytesWritten);
    };
    return DeviceExport("NyxWritePrinter", client, handle, " bufferSize=", bufferSize)
        .require(buffer && bufferSize != 0 && bytesWritten)
        .run(write, " bytesWritten=", outNumber(bytesWritten));
}

Status NyxEndJobPrinter(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxEndJobPrinter", client, handle).run([&] {
        return PrintJobRegistry::getInstance().endJob(client, handle);
    });
}

Status NyxCancelJobPrinter(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxCancelJobPrinter", client, handle).run([&] {
        PrintJobRegistry::getInstance().cancelJob(client, handle);
        return ERROR_SUCCESS;
    });
}

Status NyxSetJobStringPrinter(ClientId client, DeviceHandle handle, const char* key, const char* value)
{
    return DeviceExport("NyxSetJobStringPrinter", client, handle)
        .require(value, ERROR_INVALID_HANDLE)
        .require(key)
        .run([&] { return System::nyxSetJobStringPrinter(client, handle, key, value); }, " key=", key,
             " value=", value);
}

Status NyxExchangeBidiPrinter(ClientId client, DeviceHandle handle, const std::uint8_t* request,
                              std::uint32_t requestSize, std::uint8_t* reply, std::uint32_t replySize,
                              std::uint32_t* needed)
{
    return DeviceExport("NyxExchangeBidiPrinter", client, handle).require(request && reply && needed).run([&] {
        *needed = 0;
        return System::nyxExchangeBidiPrinter(client, handle, {request, requestSize}, reply, replySize, *needed);
    });
}

Status NyxExchangeNpaPrinter(ClientId client, DeviceHandle handle, const std::uint8_t* request,
                             std::uint32_t requestSize, std::uint8_t* reply, std::uint32_t replySize,
                             std::uint32_t* needed)
{
    return DeviceExport("NyxExchangeNpaPrinter", client, handle).require(request && reply && needed).run([&] {
        *needed = 0;
        return System::nyxExchangeNpaPrinter(client, handle, {request, requestSize}, reply, replySize, *needed);
    });
}

Status NyxGetCurrentStatePrinter(ClientId client, DeviceHandle handle, std::uint32_t* state)
{
    return Export("NyxGetCurrentStatePrinter(", handle, ") clientId=", client)
        .require(state)
        .run([&] { return System::nyxGetCurrentStatePrinter(client, handle, *state); }, " state=", outNumber(state));
}

Status NyxGetCachePrinter(ClientId client, DeviceHandle handle, std::uint8_t* buffer, std::uint32_t bufferSize,
                          std::uint32_t* needed)
{
    return DeviceExport("NyxGetCachePrinter", client, handle)
        .require(buffer && needed)
        .run([&] { return System::nyxGetCachePrinter(client, handle, buffer, bufferSize, *needed); },
             " cache=", outBytes(buffer, bufferSize, needed));
}

Status NyxGetLongPrinter(ClientId client, DeviceHandle handle, const char* key, std::uint32_t* value)
{
    return DeviceExport(Untraced{}, handle).require(key && value).run([&] {
        return System::nyxGetLongPrinter(client, handle, key, *value);
    });
}

Status NyxGetStringPrinter(ClientId client, DeviceHandle handle, const char* key, char* buffer,
                           std::uint32_t bufferSize, std::uint32_t* needed)
{
    return DeviceExport(Untraced{}, handle).require(key && buffer && bufferSize != 0 && needed).run([&] {
        return System::nyxGetStringPrinter(client, handle, key, buffer, bufferSize, *needed);
    });
}

Status NyxGetWideStringPrinter(ClientId client, DeviceHandle handle, const char* key, wchar_t* buffer,
                               std::uint32_t bufferSize, std::uint32_t* needed)
{
    const auto get = [&] {
        std::memset(buffer, 0, bufferSize);
        return System::nyxGetWideStringPrinter(client, handle, key, buffer, bufferSize, *needed);
    };
    return DeviceExport("NyxGetWideStringPrinter", client, handle)
        .require(key && buffer && bufferSize != 0 && needed)
        .run(get, " key=", key, " value=", outBytes(buffer, bufferSize, needed));
}

Status NyxGetByteArrayPrinter(ClientId client, DeviceHandle handle, const char* key, std::uint8_t* buffer,
                              std::uint32_t bufferSize, std::uint32_t* needed)
{
    return DeviceExport("NyxGetByteArrayPrinter", client, handle)
        .require(key && buffer && needed)
        .run([&] { return System::nyxGetByteArrayPrinter(client, handle, key, buffer, bufferSize, *needed); },
             " key=", key, " value=", outBytes(buffer, bufferSize, needed));
}

Status NyxSetLongPrinter(ClientId client, DeviceHandle handle, const char* key, std::uint32_t value)
{
    return DeviceExport("NyxSetLongPrinter", client, handle)
        .require(key)
        .run([&] { return System::nyxSetLongPrinter(client, handle, key, value); }, " key=", key, " value=", value);
}

Status NyxSetStringPrinter(ClientId client, DeviceHandle handle, const char* key, const char* value)
{
    return DeviceExport("NyxSetStringPrinter", client, handle)
        .require(key && value)
        .run([&] { return System::nyxSetStringPrinter(client, handle, key, value); }, " key=", key, " value=", value);
}

Status NyxSetByteArrayPrinter(ClientId client, DeviceHandle handle, const char* key, const std::uint8_t* value,
                              std::uint32_t valueSize)
{
    return DeviceExport(Untraced{}, handle).require(key && value && valueSize != 0).run([&] {
        return System::nyxSetByteArrayPrinter(client, handle, key, {value, valueSize});
    });
}

Status NyxRegisterForAlertsPrinter(ClientId client, DeviceHandle handle, std::uint32_t mask, NyxAlertCallback callback)
{
    return DeviceExport("NyxRegisterForAlertsPrinter", client, handle)
        .require(callback && client != 0)
        .run([&] { return System::nyxRegisterForAlertsPrinter(client, handle, mask, callback); }, " mask=", mask);
}

Status NyxUnregisterForAlertsPrinter(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxUnregisterForAlertsPrinter", client, handle).run([&] {
        return System::nyxUnregisterForAlertsPrinter(client, handle);
    });
}

Status NyxRegisterForNotificationsPrinter(ClientId client, DeviceHandle handle, std::uint32_t category,
                                          NyxNotificationCallback callback)
{
    return DeviceExport("NyxRegisterForNotificationsPrinter", client, handle)
        .require(callback && client != 0)
        .run([&] { return System::nyxRegisterForNotificationsPrinter(client, handle, category, callback); },
             " category=", category);
}

Status NyxUnregisterForNotificationsPrinter(ClientId client, DeviceHandle handle)
{
    return DeviceExport("NyxUnregisterForNotificationsPrinter", client, handle).run([&] {
        return System::nyxUnregisterForNotificationsPrinter(client, handle);
    });
}
