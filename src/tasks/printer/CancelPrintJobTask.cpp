#include "tasks/printer/CancelPrintJobTask.h"

#include "foundation/log/Log.h"
#include "foundation/sync/OperationLock.h"
#include "tasks/printer/NpaPacket.h"

namespace tavdex {
namespace {

constexpr std::uint32_t kBlockKilobytes = 4;
constexpr std::uint32_t kBlockSize = kBlockKilobytes * 1024;
constexpr std::uint32_t kMaxBlocks = 256;
constexpr std::uint32_t kMaxEmptyWrites = 4;
/// For all blocks together.
constexpr std::uint32_t kMaxBusyRetries = 60;
constexpr Milliseconds kBusyPause = 1000;
constexpr Milliseconds kBlockPause = 50;

bool isBusy(Status status)
{
    return status == ERROR_ALREADY_EXISTS || status == ERROR_TIMEOUT;
}

} // namespace

Status CancelPrintJobTask::doExecute()
{
    const TracedCall trace("CancelPrintJobTask");
    const std::uint32_t blocks = feedZeros();
    if (acknowledged_)
        logDetail("CancelPrintJobTask sent ", blocks * kBlockKilobytes, "k of NULLs before getting response");
    else
        logDetail("Cancel Print Acknowledge alert never received from printer");
    return ERROR_SUCCESS;
}

std::uint32_t CancelPrintJobTask::feedZeros()
{
    // The acknowledgment is an alert, and gets here only after the clients have been offered it.
    const OperationLock::DeviceWait waiting(printer().getHandle());
    const Attachment listening(*this, printer());
    std::uint32_t blocks = 0;
    std::uint32_t emptyWrites = 0;
    std::uint32_t total = 0;
    for (; blocks < kMaxBlocks && !acknowledged_ && !ServiceScope::isClosing(); ++blocks) {
        const std::optional<std::uint32_t> count = writeBlock();
        if (!count || (*count == 0 && ++emptyWrites > kMaxEmptyWrites)) {
            logDetail("CancelPrintJobTask failed to send NULLs, bailing out");
            break;
        }
        total += *count;
        logDetail("CancelPrintJobTask wrote ", *count, " bytes, ", total, " bytes total");
        // Once the tear-down has cut it short, the loop's test ends the zeros.
        pauseBeforeAskingAgain(kBlockPause);
    }
    return blocks;
}

std::optional<std::uint32_t> CancelPrintJobTask::writeBlock()
{
    Data zeros(kBlockSize, 0);
    connection().write(zeros);
    while (isBusy(zeros.getStatus()) && !acknowledged_) {
        if (++busyRetries_ > kMaxBusyRetries || !pauseBeforeAskingAgain(kBusyPause))
            return std::nullopt;
        connection().write(zeros);
    }
    return zeros.getCount();
}

void CancelPrintJobTask::doUpdate(Data& data)
{
    if (npa::isCancelAcknowledgment(data.bytes())) {
        logDetail("Received Cancel Print Acknowledged Alert");
        acknowledged_ = true;
    }
}

} // namespace tavdex
