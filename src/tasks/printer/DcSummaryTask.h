#pragma once

#include "tasks/printer/PrintJobTasks.h"

namespace tavdex {

/// Asks a printer for the summary of its capabilities. Its largest packet and its NPA revision become properties of the
/// printer, and the transport is told the former.
class DcSummaryTask : public PrinterTask, public Observer
{
public:
    /// The command is appended to `request`, and `response` receives the reply.
    DcSummaryTask(Printer& printer, Connectable& connection, Data& request, Data& response)
        : PrinterTask(printer, connection), request_(request), response_(response)
    {}

    /// ERROR_SUCCESS also where no exchange is possible.
    Status doExecute() override;

    using Observer::doUpdate;
    void doUpdate(Data& data) override;

private:
    Status runMethod();
    Status exchange();
    void adopt(const std::string& summary);

    Data& request_;
    Data& response_;
    /// Serializes the updates of a transport that has several threads.
    CriticalSection updateLock_;
};

} // namespace tavdex
