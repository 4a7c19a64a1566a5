#pragma once

#include "foundation/Singleton.h"

#include <functional>
#include <map>
#include <memory>

namespace tavdex {

/// The record of one print job. Its address is the job's identity.
struct PrintJobState
{
    std::atomic<bool> canceled = false;
};

/// The print-job guard. A printer may take a cancel only between two writes, or lose one that comes during a write. So
/// the guard remembers that a job was canceled, and cancels it once more after each of its writes.
///
///     no record --start--> running --cancel--> canceled --end--> no record
///
/// The steps of one job may come from different threads. What is meant for one job never reaches the next: a record is
/// added, and a cancel repeated, only while the printer's session lets no job start or end.
class PrintJobRegistry : public Singleton<PrintJobRegistry>
{
public:
    // The steps of a job, each around the operation of `System`.

    /// When `start` succeeds, the job begins with a clear record, however the last one ended.
    Status startJob(DeviceHandle handle, const std::function<Status()>& start);
    /// Answers what the repeated cancel does, if there is one.
    Status write(ClientId clientId, DeviceHandle handle, Bytes block, std::uint32_t& bytesWritten);
    void cancelJob(ClientId clientId, DeviceHandle handle) noexcept;
    Status endJob(ClientId clientId, DeviceHandle handle);

private:
    using Record = std::shared_ptr<PrintJobState>;

    void add(DeviceHandle handle, Record record);
    /// Null when the handle has none.
    Record find(DeviceHandle handle) const;
    /// Unless another record has taken its place.
    void remove(DeviceHandle handle, const Record& record);

    std::map<DeviceHandle, Record> records_;
    mutable CriticalSection lock_;
};

} // namespace tavdex
