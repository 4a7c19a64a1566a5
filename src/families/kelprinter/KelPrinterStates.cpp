#include "families/kelprinter/KelPrinterStates.h"

#include "foundation/ScopeExit.h"
#include "foundation/text/Properties.h"
#include "tasks/BidiTask.h"
#include "tasks/Task.h"
#include "tasks/kel/KelEndPrintJobTask.h"
#include "tasks/kel/KelJob.h"
#include "tasks/kel/KelStartPrintJobTask.h"

#include <optional>

namespace tavdex {
namespace {

/// Keeps a client that writes again at once from spinning while the transport's buffer is full.
constexpr Milliseconds kBufferFullPause = 1000;

Status writeBlock(KelPrinter& printer, Data& data)
{
    printer.getJobInfo().setJobStarted(true);
    return printer.writePrintData(data);
}

/// Once a job's data may have flowed, it has to be released as its end would, whether it ends or is abandoned.
void releaseAbandonedJob(KelPrinter& printer)
{
    printer.setBidiAllowed(true);
    ignoreFailure([&] {
        if (KelEndPrintJobTask* running = std::exchange(printer.jobEnd().sequence, nullptr))
            running->releaseDevice(); // this is a callback of the end, which has not got that far yet
        else if (!kel::isJobFlagSet(printer, property::FirmwareUpdate))
            KelEndPrintJobTask::releaseDevice(printer, printer.getPrintConnection());
    });
}

Status runEndSequence(KelPrinter& printer)
{
    KelEndPrintJobTask*& running = printer.jobEnd().sequence;
    if (running) {
        // This is a callback of that sequence, which will find nothing left to do.
        std::exchange(running, nullptr)->releaseDevice();
        return ERROR_SUCCESS;
    }

    const BorrowedConnection print(printer, printer.getPrintConnection());
    KelEndPrintJobTask sequence(printer, *print, [&] { KelPrinterPrinting::instance.setBidiAllowed(printer, true); });
    running = &sequence;
    const ScopeExit done([&] { running = nullptr; });
    return sequence.doExecute();
}

} // namespace

constinit KelPrinterClosed KelPrinterClosed::instance;
constinit KelPrinterOpen KelPrinterOpen::instance;
constinit KelPrinterPrinting KelPrinterPrinting::instance;
constinit KelPrinterPrintingError KelPrinterPrintingError::instance;
constinit KelPrinterPrintCanceled KelPrinterPrintCanceled::instance;

void KelPrinterState::enterClosed(KelPrinter& printer)
{
    setPrinterState(printer, KelPrinterClosed::instance);
}

void KelPrinterState::logRefusal(KelPrinter& printer, std::string_view operation)
{
    TracedCall("KelPrinterState::", operation, "(handle=", printer.getHandle(), ")").result(ERROR_INVALID_FUNCTION);
}

Status KelPrinterClosed::doOpen(KelPrinter& printer)
{
    const BorrowedConnection bidi(printer, connection::Bidi);
    if (const Status status = bidi.open())
        return status;

    printer.setBidiAllowed(true);
    bidi.persist(true);
    printer.setOpenCount(1);
    setPrinterState(printer, KelPrinterOpen::instance);
    return ERROR_SUCCESS;
}

void KelPrinterOpen::doEnterState(KelPrinter& printer)
{
    KelPrinterState::doEnterState(printer);
    printer.publish(NYX_PRINTER_IDLE);
}

Status KelPrinterOpen::doOpen(KelPrinter& printer)
{
    const std::uint32_t count = printer.addOpen();
    logDetail("KelPrinterOpen::open(handle=", printer.getHandle(), ") new openCount=", count);
    return ERROR_SUCCESS;
}

Status KelPrinterOpen::doClose(KelPrinter& printer)
{
    const bool last = printer.removeOpen();
    logDetail("KelPrinterOpen::doClose(handle=", printer.getHandle(), ") new openCount=", printer.getOpenCount());
    return last ? shutDown(printer) : ERROR_SUCCESS;
}

Status KelPrinterOpen::doStartJob(KelPrinter& printer, JobInfo& job)
{
    printer.publish(NYX_JOB_STARTING);
    // A client that was told may have started a job of its own, or closed the printer.
    if (!printer.isIn(*this))
        return printer.doStartJob(job);

    const BorrowedConnection print(printer, connection::Print);
    if (const Status status = print.open())
        return status;

    // Only the printer's answer can reject the job: a throw with that code is a failure like any other.
    std::optional<Status> answered;
    const Status status = statusOf([&] {
        answered = KelStartPrintJobTask(printer, *print, job).doExecute();
        return *answered;
    });
    const bool rejected = answered == ERROR_BAD_COMMAND;
    if (status != ERROR_SUCCESS && !rejected) {
        print.close();
        return status;
    }

    printer.beginJob(*print);
    printer.setBidiAllowed(false);
    const KelPrinter::JobNumber started = printer.getJobNumber();
    if (rejected)
        setPrinterState(printer, KelPrinterPrintCanceled::instance);
    else
        setPrinterState(printer, KelPrinterPrinting::instance);

    // There is nothing to become the owner of when a callback has ended the job already.
    if (printer.getJobNumber() != started)
        return ERROR_INVALID_FUNCTION;
    if (!rejected) {
        ignoreFailure([&] {
            BorrowedVisitor(printer, "startJobPrinter")
                .sendThrough(*BorrowedConnection(printer, printer.getPrintConnection()));
        });
    }
    return ERROR_SUCCESS;
}

Status KelPrinterOpen::doExchangeBidi(KelPrinter& printer, Data& request, Data& response)
{
    return exchangeRawBytes(printer, connection::Bidi, request, response);
}

Status KelPrinterJobState::doClose(KelPrinter& printer)
{
    if (printer.getOpenCount() == 1 && printer.hasJob())
        releaseAbandonedJob(printer);
    return KelPrinterState::doClose(printer);
}

Status KelPrinterJobState::doEndJob(KelPrinter& printer)
{
    const KelPrinter::JobNumber job = printer.getJobNumber();
    printer.jobEnd().begun = job;
    const Status status = statusOf([&] { return runEndSequence(printer); });
    if (printer.getJobNumber() == job) {
        // For a sequence that broke off before it got that far.
        if (!printer.getBidiAllowedFlag())
            printer.setBidiAllowed(true);
        printer.closePrintConnection();
        setPrinterState(printer, KelPrinterOpen::instance);
    }
    return status;
}

Status KelPrinterJobState::doCancelPrint(KelPrinter& printer)
{
    setPrinterState(printer, KelPrinterPrintCanceled::instance);
    return ERROR_SUCCESS;
}

Status KelPrinterJobState::doExchangeBidi(KelPrinter& printer, Data&, Data&)
{
    logDetail(name(), "::doExchangeBidi(handle=", printer.getHandle(), ") return error=", ERROR_BUSY);
    return ERROR_BUSY;
}

void KelPrinterPrinting::doEnterState(KelPrinter& printer)
{
    KelPrinterJobState::doEnterState(printer);
    printer.resetFirstBlock();
    printer.publish(NYX_PRINTER_PRINTING);
}

Status KelPrinterPrinting::doPrint(KelPrinter& printer, Data& data)
{
    TracedCall trace("KelPrinterPrinting::doPrint(handle=", printer.getHandle(), ")");
    const KelPrinter::JobNumber job = printer.getJobNumber();
    const Status status = writeBlock(printer, data);
    if (printer.takeFirstBlock())
        printer.publish(NYX_JOB_FIRST_DATA);
    if (status != ERROR_SUCCESS && printer.isStill(job, *this))
        setPrinterState(printer, KelPrinterPrintingError::instance);
    return trace.result(status);
}

Status KelPrinterPrinting::doEndJob(KelPrinter& printer)
{
    const KelPrinter::JobNumber job = printer.getJobNumber();
    if (std::exchange(printer.jobEnd().announced, job) != job)
        printer.publish(NYX_JOB_ENDING);
    if (printer.getJobNumber() == job)
        return KelPrinterJobState::doEndJob(printer);
    // A callback has ended the job, or made the last close, which leaves it unended on the printer.
    return printer.jobEnd().begun == job ? ERROR_SUCCESS : ERROR_INVALID_FUNCTION;
}

void KelPrinterPrintingError::doEnterState(KelPrinter& printer)
{
    KelPrinterJobState::doEnterState(printer);
    printer.publish(NYX_PRINTER_ERROR);
}

Status KelPrinterPrintingError::doPrint(KelPrinter& printer, Data& data)
{
    const KelPrinter::JobNumber job = printer.getJobNumber();
    const Status status = writeBlock(printer, data);
    if (status == ERROR_SUCCESS && printer.isStill(job, *this))
        setPrinterState(printer, KelPrinterPrinting::instance);
    else if (status == ERROR_INSUFFICIENT_BUFFER)
        pauseBeforeAskingAgain(kBufferFullPause);
    return status;
}

void KelPrinterPrintCanceled::doEnterState(KelPrinter& printer)
{
    const TracedCall trace("KelPrinterPrintCanceled::doEnterState(handle=", printer.getHandle(), ")");
    ignoreFailure(
        [&] { FlushPrintDataTask(printer, *BorrowedConnection(printer, printer.getPrintConnection())).doExecute(); });
    // Also for a callback that ends the job before the block in hand is swallowed.
    printer.getJobInfo().setJobComplete(false);
    printer.publish(NYX_JOB_CANCELED);
}

Status KelPrinterPrintCanceled::doPrint(KelPrinter& printer, Data& data)
{
    const TracedCall trace("KelPrinterPrintCanceled::doPrint(handle=", printer.getHandle(), ")");
    printer.getJobInfo().setJobComplete(false);
    return swallowPrintData(data);
}

} // namespace tavdex
