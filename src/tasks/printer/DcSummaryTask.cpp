#include "tasks/printer/DcSummaryTask.h"

#include "devices/Borrowed.h"
#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"
#include "tasks/WorkerThread.h"
#include "tasks/printer/NpaCommands.h"

#include <array>

namespace tavdex {
namespace {

constexpr char kCommandName[] = "dcSummary";
constexpr std::size_t kRevisionSize = 3;

} // namespace

Status DcSummaryTask::doExecute()
{
    TracedCall trace("DcSummaryTask::doExecute()");
    StartNpaModeTask(printer(), connection()).doExecute();

    BorrowedCommand command(describeNpaCommand(kCommandName));
    request_.append(*command);
    if (const Status status = runOnWorkerThread(this, &DcSummaryTask::runMethod))
        return trace.result(ignoringUnsupported(status));

    if (const Status status = command->parse(response_)) {
        logDetail("DcSummaryTask::doExecute()- Command parse failed. rc=", status);
        return trace.result(status);
    }
    adopt(command->getProperties());
    return trace.result(ERROR_SUCCESS);
}

Status DcSummaryTask::runMethod()
{
    response_.clear();
    const Status status = exchange();
    logDetail("DcSummaryTask response: ", HexBytes{response_.bytes()});
    if (status != ERROR_SUCCESS) {
        logDetail("DcSummaryTask received no response");
        return status;
    }
    return request_.getStatus();
}

Status DcSummaryTask::exchange()
{
    const Attachment listening(*this, printer());
    return BorrowedVisitor(printer(), "bidiDataVisitor").sendThrough(connection(), request_);
}

void DcSummaryTask::adopt(const std::string& summary)
{
    const std::uint32_t packetSize = PropertyAccessor::findLong(summary, property::MaxWritePacketSize).value_or(0);
    std::array<std::uint8_t, kRevisionSize> revision{};
    std::uint32_t needed = 0;
    PropertyAccessor::getByteArray(summary, property::NpaRevisionLevel, revision.data(), revision.size(), needed);

    printer().editProperties([&](std::string& properties) {
        PropertyAccessor::setLong(properties, property::MaxWritePacketSize, packetSize);
        PropertyAccessor::setByteArray(properties, property::NpaRevisionLevel, revision);
    });

    std::string limit;
    PropertyAccessor::setLong(limit, property::MaxWritePacketSize, packetSize);
    Data text(limit);
    BorrowedVisitor(printer(), "setMaxPacketSizeVisitor").sendThrough(connection(), text);
}

void DcSummaryTask::doUpdate(Data& data)
{
    if (!BorrowedCommand(describeNpaCommand(kCommandName))->isReply(data))
        return;

    const CriticalSection::Lock lock(updateLock_);
    response_ = data;
    detachFrom(&printer());
    logDetail("DcSummaryTask::doUpdate");
}

} // namespace tavdex
