#pragma once

#include "families/printer/StatefulPrinter.h"

#include <map>

namespace tavdex {

class KelEndPrintJobTask;
class KelPrinterState;

/// The printer of an all-in-one device. It cannot be asked anything while it prints, so its last status cache is kept
/// and answers in its place. Its states are in KelPrinterStates.h.
class KelPrinter : public StatefulPrinter<KelPrinter, KelPrinterState>
{
public:
    /// How far the end of the job has come. A callback that ends the job from within carries on from there.
    struct JobEnd
    {
        JobNumber announced = 0;
        /// The last job whose end sequence began. A job that is gone without one was abandoned by the last close.
        JobNumber begun = 0;
        /// On the stack of the operation that runs it.
        KelEndPrintJobTask* sequence = nullptr;
    };

    KelPrinter();

    /// Cancels the job.
    Status doOnConnectionLost() override;
    /// A cache query that the state cannot serve is answered from the stored cache, however large that is.
    Status doExchangeBidi(Data& request, Data& response) override;
    Status doPrint(Data& data) override;
    /// Only notes the wish, without the state lock. The job's next block acts on it.
    Status doCancelPrint() override;
    Status doGetCache(Data& cache) override;
    Status doGetCurrentState(std::uint32_t* state) override;
    /// An absent key leaves `value` alone.
    Status doGetJobString(const char* key, std::string& value) override;
    Status doSetJobString(const char* key, const char* value) override;

    /// For the states.
    JobEnd& jobEnd() { return jobEnd_; }

private:
    std::unique_ptr<PrinterAlertTask> makeAlertTask() override;
    std::unique_ptr<NotificationTask> makeNotificationTask() override;
    void logNoAlertTask(const char* operation) override;
    void logNoNotificationTask(const char* operation) override;

    bool isIdle() const;
    /// Both give the whole packet.
    Status queryCache(Data& cache, TracedCall& trace);
    Status copyStoredCache(Data& cache) const;

    std::map<std::string, std::string> jobStrings_;
    JobEnd jobEnd_;
};

} // namespace tavdex
