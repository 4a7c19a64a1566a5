#pragma once

#include "tasks/printer/PrinterAlertTask.h"

namespace tavdex {

/// A laser printer may have left NPA mode since a client registered, and is brought back before it is told otherwise.
class OrvPrinterAlertTask : public PrinterAlertTask
{
public:
    using PrinterAlertTask::PrinterAlertTask;

    Status unregisterClient(ClientId clientId) override;
};

} // namespace tavdex
