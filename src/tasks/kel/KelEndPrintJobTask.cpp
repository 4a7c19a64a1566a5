#include "tasks/kel/KelEndPrintJobTask.h"

#include "foundation/log/Log.h"
#include "foundation/registry/Settings.h"
#include "foundation/system/Clock.h"
#include "foundation/text/Properties.h"
#include "plugins/interpreters/Interpreters.h"
#include "tasks/BidiTask.h"
#include "tasks/kel/KelJob.h"
#include "tasks/kel/KelPrinterAlert.h"
#include "tasks/printer/CancelPrintJobTask.h"
#include "tasks/printer/NpaCommands.h"

#include <algorithm>

namespace tavdex {
namespace {

constexpr int kMaxEndAttempts = 20;
constexpr Milliseconds kEndRetryPause = 1500;

constexpr std::uint8_t kQueryJobsCompleted[] = {0xA5, 0x00, 0x08, 0x50, 0x05, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
/// The size alone tells a reply that lists a completed job.
constexpr std::uint32_t kCompletedReplySize = 26;
constexpr Milliseconds kDefaultPollInterval = 1000;
constexpr Milliseconds kDefaultPollDuration = 60'000;
constexpr std::size_t kMaxDurationLength = 19;

} // namespace

Status KelEndPrintJobTask::doExecute()
{
    TracedCall trace("KelEndPrintJobTask::doExecute() handle=", printer().getHandle());
    if (kel::isJobFlagSet(printer(), property::FirmwareUpdate)) {
        allowBidi_();
        return ERROR_SUCCESS;
    }

    cancelIfCutShort(trace);
    allowBidi_();

    const Status announced = announceEnd(trace);
    if (announced != ERROR_SUCCESS)
        trace.log(" EndPrintJobTask::doExecute() rc=", announced);

    trace.log(" calling KelTrueEndOfJobPrintTask");
    const Status status = KelTrueEndOfJobPrintTask(printer(), connection(), announced == ERROR_SUCCESS).doExecute();
    releaseDevice();
    return status;
}

void KelEndPrintJobTask::cancelIfCutShort(TracedCall& trace)
{
    const JobInfo& job = printer().getJobInfo();
    if (!job.getJobStarted()) {
        trace.log(" jobStarted = false");
    } else if (job.getJobComplete()) {
        trace.log(" getJobComplete = true");
    } else {
        trace.log(" getJobComplete = false");
        CancelPrintJobTask(printer(), connection()).doExecute();
    }
}

Status KelEndPrintJobTask::announceEnd(TracedCall& trace)
{
    trace.log(" Calling EndPrintJobTask::doExecute");
    if (printer().getJobInfo().getPrinterJobId() == 0) {
        trace.log(" not sending NPA since the printer job id is 0");
        return ERROR_SUCCESS;
    }

    Status status = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kMaxEndAttempts; ++attempt) {
        status = EndPrintJobTask::doExecute();
        if (status == ERROR_SUCCESS)
            break;
        trace.log(" endPrintJobTask failed rc=", status);
        if (!pauseBeforeAskingAgain(kEndRetryPause))
            break;
    }
    return status;
}

void KelEndPrintJobTask::releaseDevice()
{
    if (!std::exchange(released_, true))
        releaseDevice(printer(), connection());
}

void KelEndPrintJobTask::releaseDevice(Printer& printer, Connectable& connection)
{
    kel::noteJobActive(printer, false);
    if (kel::usesDeviceLock(printer, property::KelUnlockPrinter))
        sendCommand(printer, connection, describeNpaCommand("aioUnlock"), InTearDown::Send);
}

Status KelTrueEndOfJobPrintTask::doExecute()
{
    const TracedCall trace("KelTrueEndOfJobPrintTask::doExecute() handle=", printer().getHandle());
    if (doQueryPrinter_) {
        publish(waitForCompletion());
    } else {
        const TracedCall unasked("KelTrueEndOfJobPrintTask::doExecute: doQueryPrinter=false.");
        publish(true);
    }
    return ERROR_SUCCESS;
}

Milliseconds KelTrueEndOfJobPrintTask::getDuration()
{
    const Milliseconds configured = Settings().getTuningValue("TeojDuration", kDefaultPollDuration);
    const std::int32_t ofJob = kel::getJobValue(printer(), property::TeojDuration, kMaxDurationLength);
    // A negative duration is over before it begins.
    return ofJob != 0 ? std::max(ofJob, 0) : configured;
}

bool KelTrueEndOfJobPrintTask::waitForCompletion()
{
    Data reply;
    BidiTask query(printer(), connection(), describeRawCommand(interpreter::Npa, kQueryJobsCompleted), reply);

    const Milliseconds interval = Settings().getTuningValue("TeojInterval", kDefaultPollInterval);
    const Milliseconds duration = getDuration();
    logDetail("KelTrueEndOfJobPrintTask::doExecute() TeojDuration=", duration);

    const Milliseconds start = Clock::now();
    const Attachment listening(*this, printer());
    while (Clock::since(start) < duration) {
        if (showsCompletion(query.doExecute(), reply))
            return true;
        if (!pauseBeforeAskingAgain(interval))
            break;
    }
    return false;
}

bool KelTrueEndOfJobPrintTask::showsCompletion(Status status, const Data& reply)
{
    if (powerOnReset_) {
        logDetail("QueryJobsCompleted received POR from printer handle=", printer().getHandle());
        return true;
    }
    if (status != ERROR_SUCCESS) {
        logDetail("QueryJobsCompleted failed, rc=", status);
        return false;
    }
    logDetail("QueryJobsCompleted response from printer handle=", printer().getHandle(), " ", HexBytes{reply.bytes()});
    return reply.getSize() == kCompletedReplySize;
}

void KelTrueEndOfJobPrintTask::publish(bool completed)
{
    const std::uint8_t outcome[sizeof(std::uint32_t)] = {completed};
    Notification notification(NYX_CATEGORY_PRINTER, NYX_JOB_TRUE_END, Data(outcome));
    printer().notify(notification);
}

void KelTrueEndOfJobPrintTask::doUpdate(Data& packet)
{
    if (KelPrinterAlert::isPowerOnReset(packet))
        powerOnReset_ = true;
}

} // namespace tavdex
