#include "api/system/PrintJobRegistry.h"

#include "api/system/Sessions.h"
#include "api/system/System.h"
#include "foundation/errors/Exception.h"

namespace tavdex {

Status PrintJobRegistry::startJob(DeviceHandle handle, const std::function<Status()>& start)
{
    return printers().find(handle)->asOwner(JobSession::kNobody, [&] {
        const Status status = start();
        if (status == ERROR_SUCCESS)
            add(handle, std::make_shared<PrintJobState>());
        return status;
    });
}

Status PrintJobRegistry::write(ClientId clientId, DeviceHandle handle, Bytes block, std::uint32_t& bytesWritten)
{
    const Record job = find(handle);
    Status status = System::nyxWritePrinter(clientId, handle, block, bytesWritten);
    if (job && job->canceled) {
        // Skipped for a stranger, whose refusal must not turn into the cancel's success.
        printers().find(handle)->asOwner(clientId, [&] {
            if (find(handle) == job)
                status = System::nyxCancelJobPrinter(clientId, handle);
            return status;
        });
    }
    return status;
}

void PrintJobRegistry::cancelJob(ClientId clientId, DeviceHandle handle) noexcept
{
    if (const Record job = find(handle))
        job->canceled = true;
    ignoreFailure([&] { System::nyxCancelJobPrinter(clientId, handle); });
}

Status PrintJobRegistry::endJob(ClientId clientId, DeviceHandle handle)
{
    const Record job = find(handle);
    const Status status = System::nyxEndJobPrinter(clientId, handle);
    // A stranger has ended nothing, and must not make the job forget its cancel.
    if (status != ERROR_ACCESS_DENIED)
        remove(handle, job);
    return status;
}

void PrintJobRegistry::add(DeviceHandle handle, Record record)
{
    const CriticalSection::Lock lock(lock_);
    records_[handle] = std::move(record);
}

PrintJobRegistry::Record PrintJobRegistry::find(DeviceHandle handle) const
{
    const CriticalSection::Lock lock(lock_);
    const auto entry = records_.find(handle);
    return entry != records_.end() ? entry->second : nullptr;
}

void PrintJobRegistry::remove(DeviceHandle handle, const Record& record)
{
    const CriticalSection::Lock lock(lock_);
    if (find(handle) == record)
        records_.erase(handle);
}

} // namespace tavdex
