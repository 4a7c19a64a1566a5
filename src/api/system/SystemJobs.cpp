#include "api/system/Sessions.h"
#include "api/system/System.h"
#include "foundation/CopyOut.h"
#include "foundation/ScopeExit.h"
#include "foundation/text/Text.h"

namespace tavdex {

Status System::nyxStartJobPrinter(ClientId clientId, DeviceHandle handle, std::uint32_t spoolerJobId,
                                  const char* printObject, const char* hostName, const char* jobName,
                                  const char* userName)
{
    const auto wide = [](const char* text) { return toWide(orEmpty(text)); };
    const char* const user = orEmpty(userName).empty() ? " " : userName;
    return nyxStartJobPrinterW(clientId, handle, spoolerJobId, wide(printObject).c_str(), wide(hostName).c_str(),
                               wide(jobName).c_str(), wide(user).c_str());
}

Status System::nyxStartJobPrinterW(ClientId clientId, DeviceHandle handle, std::uint32_t spoolerJobId,
                                   const wchar_t* printObject, const wchar_t* hostName, const wchar_t* jobName,
                                   const wchar_t* userName)
{
    JobInfo job(spoolerJobId, /*printerJobId=*/0, printObject, orEmpty(hostName), orEmpty(jobName), orEmpty(userName),
                /*accountNumber=*/L"");
    return printers().find(handle)->startJob(clientId, job);
}

Status System::nyxWritePrinter(ClientId clientId, DeviceHandle handle, Bytes block, std::uint32_t& bytesWritten)
{
    // Also a write that throws tells how far it came.
    Data data;
    const ScopeExit report([&] { bytesWritten = data.getCount(); });
    data.append(block.data(), static_cast<std::uint32_t>(block.size()));
    return printers().find(handle)->print(clientId, data);
}

Status System::nyxEndJobPrinter(ClientId clientId, DeviceHandle handle)
{
    return printers().find(handle)->endJob(clientId, false);
}

Status System::nyxCancelJobPrinter(ClientId clientId, DeviceHandle handle)
{
    return printers().find(handle)->cancelPrint(clientId);
}

Status System::cancelPreviousJobs(ClientId clientId, DeviceHandle)
{
    std::vector<DeviceHandle> handles;
    printers().listHandles(handles);
    for (const DeviceHandle handle : handles) {
        printers().find(handle)->cancelPrint(clientId);
        printers().find(handle)->endJob(clientId, true);
    }
    return ERROR_SUCCESS;
}

Status System::nyxSetJobStringPrinter(ClientId, DeviceHandle handle, const char* key, const char* value)
{
    return printers().find(handle)->setJobString(key, value);
}

Status System::nyxStartJobScanner(ClientId clientId, DeviceHandle handle, const char* parameters)
{
    return scanners().find(handle)->startJob(clientId, parameters);
}

Status System::nyxEndJobScanner(ClientId clientId, DeviceHandle handle)
{
    return scanners().find(handle)->endJob(clientId);
}

Status System::nyxCancelJobScanner(ClientId clientId, DeviceHandle handle)
{
    return scanners().find(handle)->cancelJob(clientId);
}

Status System::nyxSetJobStringScanner(ClientId, DeviceHandle handle, const char* key, const char* value)
{
    return scanners().find(handle)->setJobString(key, value);
}

Status System::nyxGetJobStringScanner(ClientId, DeviceHandle handle, const char* key, char* buffer, std::uint32_t size,
                                      std::uint32_t& needed)
{
    needed = 0;
    if (buffer && size != 0)
        *buffer = '\0';

    std::string value;
    if (const Status status = scanners().find(handle)->getJobString(key, value))
        return status;
    return copyOut(value, buffer, size, needed);
}

} // namespace tavdex
