#pragma once

#include "tasks/printer/PrintJobTasks.h"

#include <optional>

namespace tavdex {

/// Brings a printer out of a job whose data will never come, by feeding it zero bytes until it acknowledges the cancel.
/// It gives up after 1 MiB, after five blocks of which nothing was taken, or after a minute of waiting for a busy
/// printer. The log tells these outcomes apart; the answer is always ERROR_SUCCESS.
class CancelPrintJobTask : public PrinterTask, public Observer
{
public:
    using PrinterTask::PrinterTask;

    Status doExecute() override;

    using Observer::doUpdate;
    void doUpdate(Data& data) override;

private:
    /// Answers the number of blocks written.
    std::uint32_t feedZeros();
    /// Answers the number of bytes that the printer took; nothing when it has been busy for too long.
    std::optional<std::uint32_t> writeBlock();

    std::atomic<bool> acknowledged_ = false;
    std::uint32_t busyRetries_ = 0;
};

} // namespace tavdex
