#pragma once

#include "tasks/printer/PrintJobTasks.h"

#include <ctime>

namespace tavdex {

class TracedCall;

/// Starts a job on an all-in-one printer: locks the device, tells it the date and the client's job id, and announces
/// the job. A firmware update does none of this, and only has the transport pass its data on unwrapped.
class KelStartPrintJobTask : public StartPrintJobTask
{
public:
    using StartPrintJobTask::StartPrintJobTask;

    /// ERROR_BUSY unless the device says that it has granted the lock.
    Status doExecute() override;

    /// A calendar time as the printer counts it: whole days since 2002, in 16 bits.
    static std::uint16_t toLastDate(std::time_t time);

private:
    Status lockDevice(TracedCall& trace);
    void sendDate();
    void sendJobId();
};

} // namespace tavdex
