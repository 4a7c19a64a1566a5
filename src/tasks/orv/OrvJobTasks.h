#pragma once

// The steps that a laser printer adds to a job.

#include "tasks/printer/PrintJobTasks.h"

namespace tavdex {

/// Sends the job header, whatever comes of that, and announces the job.
class OrvStartPrintJobTask : public StartPrintJobTask
{
public:
    OrvStartPrintJobTask(Printer& printer, Connectable& connection, JobInfo& job, bool npaMode)
        : StartPrintJobTask(printer, connection, job), npaMode_(npaMode)
    {}

    Status doExecute() override;

private:
    bool npaMode_;
};

/// Hands the transport the description of the current job, for it to write ahead of the data if it has a use for that.
class OrvTcpJobHeaderTask : public PrinterTask, public Observer
{
public:
    OrvTcpJobHeaderTask(Printer& printer, Connectable& connection, bool npaMode)
        : PrinterTask(printer, connection), npaMode_(npaMode)
    {}

    Status doExecute() override;

private:
    std::string describeJob() const;

    bool npaMode_;
};

/// Tells the printer the names and the account number of the current job, if it allows exchanges.
class OrvNamePrintJobTask : public PrinterTask
{
public:
    using PrinterTask::PrinterTask;

    Status doExecute() override;
};

/// Ends the job, and brings the printer back into NPA mode.
class OrvEndPrintJobTask : public EndPrintJobTask
{
public:
    using EndPrintJobTask::EndPrintJobTask;

    Status doExecute() override;
};

} // namespace tavdex
