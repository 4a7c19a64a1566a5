#include "tasks/kel/KelStartPrintJobTask.h"

#include "foundation/log/Log.h"
#include "foundation/registry/Settings.h"
#include "foundation/text/Properties.h"
#include "tasks/BidiTask.h"
#include "tasks/HostId.h"
#include "tasks/kel/KelJob.h"
#include "tasks/printer/NpaCommands.h"

#include <algorithm>
#include <array>

namespace tavdex {
namespace {

constexpr std::size_t kJobIdSize = 4;

struct LockChoice
{
    /// Null for a job that takes no lock.
    const char* commandName;
    std::uint32_t version = 0;
};

LockChoice chooseLock(Printer& printer)
{
    if (!Settings().isInbox())
        return {kel::usesDeviceLock(printer, property::KelLockPrinter) ? "aioLock" : nullptr};

    constexpr auto kByVersion = std::to_array<const char*>({nullptr, "aioLegacyLock", "aioLock", "aioSwathLock"});
    const std::uint32_t version =
        PropertyAccessor::findLong(printer.getProperties(), property::KelLockVersion).value_or(0);
    return {version < kByVersion.size() ? kByVersion[version] : kByVersion.back(), version};
}

} // namespace

Status KelStartPrintJobTask::doExecute()
{
    TracedCall trace("KelStartPrintJobTask::doExecute() handle=", printer().getHandle());
    if (kel::isJobFlagSet(printer(), property::FirmwareUpdate)) {
        BorrowedVisitor(printer(), "disableNpaWrapping").sendThrough(connection());
        return ERROR_SUCCESS;
    }

    if (const Status status = lockDevice(trace))
        return status;
    sendDate();
    sendJobId();

    const Status status = StartPrintJobTask::doExecute();
    if (status == ERROR_SUCCESS)
        kel::noteJobActive(printer(), true);
    return status;
}

Status KelStartPrintJobTask::lockDevice(TracedCall& trace)
{
    const auto [commandName, version] = chooseLock(printer());
    if (!commandName)
        return ERROR_SUCCESS;

    const std::string command = describeNpaCommand(commandName);
    Data response;
    if (const Status status = BidiTask(printer(), connection(), command, response).doExecute()) {
        trace.log("Lock the AIO device failed, errorCode=", status, " lockType=", commandName);
        return status;
    }

    std::string reply;
    if (const Status status = parseReply(command, response, reply)) {
        trace.log("AioLock parse failed, errorCode=", status, " lockType=", commandName, " lockVersion=", version);
        return status;
    }

    if (PropertyAccessor::findLong(reply, property::AioLocked).value_or(0) == 0) {
        trace.log("Lock the AIO device responded busy");
        return ERROR_BUSY;
    }
    return ERROR_SUCCESS;
}

std::uint16_t KelStartPrintJobTask::toLastDate(std::time_t time)
{
    constexpr std::time_t kStartOf2002 = 1'009'843'200;
    constexpr std::time_t kSecondsPerDay = 86'400;
    return static_cast<std::uint16_t>((std::max(time, kStartOf2002) - kStartOf2002) / kSecondsPerDay);
}

void KelStartPrintJobTask::sendDate()
{
    if (Settings().getTuningValue("KelPrinterDate", 0) == 0)
        return;

    const Data hostId = getStoredHostId("KelPrinterHostId", Scope::Local, drawRandomHostId());
    std::string command = describeNpaCommand("setLastDate");
    PropertyAccessor::setLong(command, property::LastDate, toLastDate(std::time(nullptr)));
    PropertyAccessor::setByteArray(command, property::KelPrinterHostId, hostId.bytes());
    if (const Status status = sendCommand(printer(), connection(), command))
        logDetail("SetLastDate command failed, rc=", status);
}

void KelStartPrintJobTask::sendJobId()
{
    std::array<std::uint8_t, kJobIdSize> id{};
    std::uint32_t needed = 0;
    if (PropertyAccessor::getByteArray(printer().getProperties(), property::TripletJobId, id.data(), id.size(),
                                       needed) != ERROR_SUCCESS)
        return;

    std::string command = describeNpaCommand("setJobId");
    PropertyAccessor::setByteArray(command, property::TripletJobId, id);
    if (const Status status = sendCommand(printer(), connection(), command))
        logDetail("SetTripletJobId command failed, rc=", status);

    Data forTransport(id);
    BorrowedVisitor(printer(), "setJobIdVisitor").sendThrough(connection(), forTransport);
}

} // namespace tavdex
