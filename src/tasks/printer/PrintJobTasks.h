#pragma once

// The steps of a print job that both printer families use.

#include "devices/kinds/Printer.h"
#include "tasks/Task.h"

namespace tavdex {

/// A task that works on a printer through one of its connections.
class PrinterTask : public Task
{
public:
    PrinterTask(Printer& printer, Connectable& connection) : printer_(printer), connection_(connection) {}

protected:
    Printer& printer() const { return printer_; }
    Connectable& connection() const { return connection_; }

private:
    Printer& printer_;
    Connectable& connection_;
};

/// Announces a job, and keeps the id that the printer assigns. A printer that allows no exchange starts its job all the
/// same, with the id 0.
class StartPrintJobTask : public PrinterTask
{
public:
    /// Makes a copy of `job` the printer's current one, with none of its flags set.
    StartPrintJobTask(Printer& printer, Connectable& connection, JobInfo& job);

    /// ERROR_BAD_COMMAND when the printer rejects the job.
    Status doExecute() override;
};

/// Ends the current job, first with the transport and then with the printer.
class EndPrintJobTask : public PrinterTask
{
public:
    using PrinterTask::PrinterTask;

    Status doExecute() override;
};

/// Has the printer listen for NPA commands.
class StartNpaModeTask : public PrinterTask
{
public:
    using PrinterTask::PrinterTask;

    Status doExecute() override;
};

/// Has the transport flush the print data that it still holds.
class FlushPrintDataTask : public PrinterTask
{
public:
    using PrinterTask::PrinterTask;

    Status doExecute() override;
};

} // namespace tavdex
