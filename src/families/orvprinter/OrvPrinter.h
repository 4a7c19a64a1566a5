#pragma once

#include "families/printer/StatefulPrinter.h"

namespace tavdex {

class OrvPrinterState;

/// A laser printer: it takes PJL jobs, and may or may not speak NPA besides. Its states are in OrvPrinterStates.h.
class OrvPrinter : public StatefulPrinter<OrvPrinter, OrvPrinterState>
{
public:
    OrvPrinter();

    using StatefulPrinter::doAccept;
    /// A transport's own notification, for the clients.
    void doAccept(Notification& notification) override;
    /// It has none.
    Status doGetCache(Data& cache) override;
    Status doGetCurrentState(std::uint32_t* state) override;

    /// Looks through the first block of a job. ERROR_NOT_FOUND when that names no account.
    Status getAccountNumber(const Data& data, std::string& number);

    // For the states. A printer that has once spoken NPA is taken to do so for good.
    bool isNpaMode() const { return npaMode_; }
    void setNpaMode() { npaMode_ = true; }

private:
    std::unique_ptr<PrinterAlertTask> makeAlertTask() override;
    std::unique_ptr<NotificationTask> makeNotificationTask() override;
    void logNoAlertTask(const char* operation) override;

    bool npaMode_ = false;
};

} // namespace tavdex
