#pragma once

#include "tasks/printer/PrinterAlertTask.h"

namespace tavdex {

class TracedCall;

/// Reads an all-in-one printer's alerts before the clients do: a status alert keeps the stored cache current, and after
/// a power-on reset the printer has forgotten which alerts are wanted.
class KelPrinterAlertTask : public PrinterAlertTask
{
public:
    using PrinterAlertTask::PrinterAlertTask;

    using PrinterAlertTask::doUpdate;
    void doUpdate(Data& packet) override;

private:
    void takeNote(const Data& alert);
    void updateStoredCache(const Data& statusAlert, TracedCall& trace);
};

} // namespace tavdex
