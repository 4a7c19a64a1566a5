#include "tasks/printer/PrintJobTasks.h"

#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"
#include "plugins/interpreters/Interpreters.h"
#include "tasks/BidiTask.h"
#include "tasks/printer/NpaCommands.h"

namespace tavdex {

StartPrintJobTask::StartPrintJobTask(Printer& printer, Connectable& connection, JobInfo& job)
    : PrinterTask(printer, connection)
{
    job.setJobComplete(false);
    printer.setJobInfo(job);
    printer.getJobInfo().setJobStarted(false);
    printer.getJobInfo().setJobCanceled(false);
}

Status StartPrintJobTask::doExecute()
{
    TracedCall trace("StartPrintJobTask::doExecute() handle=", printer().getHandle());
    JobInfo& job = printer().getJobInfo();
    job.setPrinterJobId(0);

    const std::string command = describeNpaCommand("startJob");
    Data response;
    if (const Status status = BidiTask(printer(), connection(), command, response).doExecute()) {
        if (status != ERROR_INVALID_FUNCTION)
            logDetail("StartJobTask failed, rc=", status);
        return trace.result(ignoringUnsupported(status));
    }

    std::string reply;
    if (const Status status = parseReply(command, response, reply)) {
        logDetail("StartJobTask command.parse(response) failed, rc=", status);
        return trace.result(status);
    }

    // Not 0, which marks a job that was never announced and needs no end.
    constexpr std::uint32_t kDefaultJobId = 1;
    job.setPrinterJobId(PropertyAccessor::findLong(reply, property::JobId).value_or(kDefaultJobId));
    trace.log(" PrinterJobId=", job.getPrinterJobId());
    return trace.result(ERROR_SUCCESS);
}

Status EndPrintJobTask::doExecute()
{
    {
        const BorrowedConnection print(printer(), connection());
        BorrowedVisitor(printer(), "endJob").sendThrough(*print);
    }

    std::string command;
    PropertyAccessor::setString(command, property::CommandName, "endJob");
    PropertyAccessor::setLong(command, property::JobId, printer().getJobInfo().getPrinterJobId());
    PropertyAccessor::setString(command, property::Interpreter, interpreter::Npa);
    return ignoringUnsupported(sendCommand(printer(), connection(), command, InTearDown::Send));
}

Status StartNpaModeTask::doExecute()
{
    BorrowedCommand command(describeNpaCommand("startNpaMode"));
    const Status status = BorrowedVisitor(printer(), "startNpaModeVisitor").sendThrough(connection(), *command);
    return status != ERROR_SUCCESS ? status : command->getStatus();
}

Status FlushPrintDataTask::doExecute()
{
    TracedCall trace("FlushPrintDataTask::doExecute: ");
    BorrowedVisitor flush(printer(), "flushPrintBufferVisitor");
    return trace.result(flush.sendThrough(connection()));
}

} // namespace tavdex
