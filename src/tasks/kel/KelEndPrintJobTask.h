#pragma once

#include "tasks/printer/PrintJobTasks.h"

namespace tavdex {

class TracedCall;

/// Ends a job on an all-in-one printer: cancels it there if its data were cut short, announces its end, waits until it
/// has been printed, and unlocks the device. That may take minutes. Failures are logged, and the answer is always
/// ERROR_SUCCESS.
class KelEndPrintJobTask : public EndPrintJobTask
{
public:
    /// `allowBidi` lifts the ban on exchanges that lasts while print data may still flow.
    KelEndPrintJobTask(Printer& printer, Connectable& connection, std::function<void()> allowBidi)
        : EndPrintJobTask(printer, connection), allowBidi_(std::move(allowBidi))
    {}

    Status doExecute() override;

    /// The steps that follow the notification of the true end. They run once: a callback that wants the job over with
    /// has them brought forward.
    void releaseDevice();
    /// Those steps alone, for a job that is abandoned: the device is unlocked, and the stored cache no longer says that
    /// a job runs. `connection` is the job's; exchanges must be allowed.
    static void releaseDevice(Printer& printer, Connectable& connection);

private:
    void cancelIfCutShort(TracedCall& trace);
    Status announceEnd(TracedCall& trace);

    std::function<void()> allowBidi_;
    bool released_ = false;
};

/// Polls the printer until it has completed its jobs, is reset, or takes too long. Then it publishes
/// `NYX_JOB_TRUE_END`, with a 32-bit 0 in the last case and 1 otherwise.
class KelTrueEndOfJobPrintTask : public PrinterTask, public Observer
{
public:
    /// Without `doQueryPrinter`, the jobs count as completed at once.
    KelTrueEndOfJobPrintTask(Printer& printer, Connectable& connection, bool doQueryPrinter)
        : PrinterTask(printer, connection), doQueryPrinter_(doQueryPrinter)
    {}

    Status doExecute() override;

    using Observer::doUpdate;
    void doUpdate(Data& packet) override;

private:
    Milliseconds getDuration();
    bool waitForCompletion();
    bool showsCompletion(Status status, const Data& reply);
    void publish(bool completed);

    bool doQueryPrinter_;
    std::atomic<bool> powerOnReset_ = false;
};

} // namespace tavdex
