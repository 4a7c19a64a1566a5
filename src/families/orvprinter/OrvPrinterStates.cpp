#include "families/orvprinter/OrvPrinterStates.h"

#include "devices/Upcalls.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/text/Properties.h"
#include "tasks/BidiTask.h"
#include "tasks/orv/OrvJobTasks.h"
#include "tasks/printer/DcSummaryTask.h"

#include <algorithm>

namespace tavdex {
namespace {

/// The transports' mode visitors take and give a 32-bit number.
constexpr std::uint32_t kModeSize = 4;

/// Has a printer that was stored unseen discovered, and adopts what is then stored. False when it was not found.
bool verify(OrvPrinter& printer)
{
    std::string properties = printer.getProperties();
    if (!PropertyAccessor::findLong(properties, property::Unverified))
        return true;

    upcall::discoverSpecific(properties);
    DevicePersistence& store = DevicePersistence::getInstance();
    store.read(DeviceKind::Printer, printer.getHandle(), properties);
    if (const auto unverified = PropertyAccessor::findLong(properties, property::Unverified)) {
        if (*unverified != 0)
            return false;
        PropertyAccessor::remove(properties, property::Unverified);
        store.persistPrinter(properties);
    }
    printer.setProperties(properties);
    return true;
}

/// Exchanges are allowed from here on if the printer speaks NPA.
Status detectNpa(OrvPrinter& printer, Connectable& bidi)
{
    Data mode(kModeSize);
    {
        BorrowedVisitor question(printer, "getNpaModeVisitor");
        if (const Status status = question.sendThrough(bidi, mode))
            return status;
        if (const Data* answer = question->getData())
            mode = *answer;
    }

    // Only a whole answer can say no.
    const bool plain = mode.getSize() >= kModeSize && std::ranges::count(mode.bytes().first(kModeSize), 0) == kModeSize;
    if (!plain) {
        printer.setNpaMode();
        Data request;
        Data response;
        DcSummaryTask(printer, bidi, request, response).doExecute();
    }
    printer.setBidiAllowed(!plain);
    return ERROR_SUCCESS;
}

Status setWrapping(OrvPrinter& printer, Connectable& print, bool wrapped)
{
    const std::uint8_t bytes[kModeSize] = {wrapped};
    Data mode(bytes);
    return BorrowedVisitor(printer, wrapped ? "setNpaWrapModeVisitor" : "setNonNpaPrinterVisitor")
        .sendThrough(print, mode);
}

Status runStartSequence(OrvPrinter& printer, Connectable& print, JobInfo& job)
{
    const Status wrapping = setWrapping(printer, print, printer.isNpaMode());
    if (printer.isNpaMode()) {
        if (wrapping == ERROR_SUCCESS)
            printer.setBidiAllowed(true);
        StartNpaModeTask(printer, print).doExecute();
    }
    return OrvStartPrintJobTask(printer, print, job, printer.isNpaMode()).doExecute();
}

Status runEndSequence(OrvPrinter& printer, Connectable& print)
{
    const Status status = OrvEndPrintJobTask(printer, print).doExecute();
    if (printer.isNpaMode()) {
        setWrapping(printer, print, true);
        printer.setBidiAllowed(true);
        StartNpaModeTask(printer, print).doExecute();
    }
    return status;
}

/// The names wait for the first block, since that may tell the account.
void nameJob(OrvPrinter& printer, const Data& firstBlock)
{
    if (std::string account; printer.getAccountNumber(firstBlock, account) == ERROR_SUCCESS) {
        printer.getJobInfo().setAccountNumber(account);
        logDetail("OrvPrinterPrinting(handle=", printer.getHandle(), ") Found account number: ", account);
    }
    // What it answers shows in the task's own trace, and changes nothing.
    OrvNamePrintJobTask(printer, printer.getPrintConnection()).doExecute();
}

} // namespace

constinit OrvPrinterClosed OrvPrinterClosed::instance;
constinit OrvPrinterOpen OrvPrinterOpen::instance;
constinit OrvPrinterPrinting OrvPrinterPrinting::instance;
constinit OrvPrinterPrintingError OrvPrinterPrintingError::instance;
constinit OrvPrinterPrintCanceled OrvPrinterPrintCanceled::instance;

void OrvPrinterState::enterClosed(OrvPrinter& printer)
{
    setPrinterState(printer, OrvPrinterClosed::instance);
}

void OrvPrinterState::logRefusal(OrvPrinter& printer, std::string_view operation)
{
    // Readers of the log know one of these lines without its blank.
    logDetail("OrvPrinterState::", operation, "(handle=", printer.getHandle(),
              operation == "doExchangeBidi" ? ")" : ") ", "rc=VTX_ERROR_INVALID_FUNCTION.");
}

Status OrvPrinterClosed::doOpen(OrvPrinter& printer)
{
    TracedCall trace("OrvPrinterClosed::doOpen(handle=", printer.getHandle(), ")");
    if (!verify(printer))
        return trace.result(ERROR_INVALID_FUNCTION);
    // A client that was told of the discovery may have opened the printer already.
    if (!printer.isIn(*this))
        return trace.result(printer.doOpen());

    const BorrowedConnection bidi(printer, connection::Bidi);
    if (const Status status = bidi.open())
        return trace.result(status);
    if (const Status status = statusOf([&] { return detectNpa(printer, *bidi); })) {
        bidi.close();
        return trace.result(status);
    }

    bidi.persist(true);
    printer.setOpenCount(1);
    setPrinterState(printer, OrvPrinterOpen::instance);
    return trace.result(ERROR_SUCCESS);
}

Status OrvPrinterConnected::doExchangeBidi(OrvPrinter& printer, Data& request, Data& response)
{
    TracedCall trace(name(), "::doExchangeBidi(handle=", printer.getHandle(), ")");
    return trace.result(exchangeRawBytes(printer, connection::Bidi, request, response));
}

Status OrvPrinterOpen::doOpen(OrvPrinter& printer)
{
    const std::uint32_t count = printer.addOpen();
    logDetail("OrvPrinterOpen::open(handle=", printer.getHandle(), ") openCount=", count);
    return ERROR_SUCCESS;
}

Status OrvPrinterOpen::doClose(OrvPrinter& printer)
{
    logDetail("+OrvPrinterOpen::doClose(handle=", printer.getHandle(), ") original openCount=", printer.getOpenCount());
    const Status status = printer.removeOpen() ? shutDown(printer) : ERROR_SUCCESS;
    logDetail("-OrvPrinterOpen::doClose(handle=", printer.getHandle(), ") new openCount=", printer.getOpenCount());
    return status;
}

Status OrvPrinterOpen::doStartJob(OrvPrinter& printer, JobInfo& job)
{
    TracedCall trace("OrvPrinterOpen::doStartJob(handle=", printer.getHandle(), ")");
    const BorrowedConnection print(printer, connection::Print);
    printer.setJobInfo(job);
    if (const Status status = print.open())
        return trace.result(status);
    if (const Status status = statusOf([&] { return runStartSequence(printer, *print, job); })) {
        print.close();
        return trace.result(status);
    }

    printer.beginJob(*print);
    setPrinterState(printer, OrvPrinterPrinting::instance);
    return trace.result(ERROR_SUCCESS);
}

Status OrvPrinterJobState::doEndJob(OrvPrinter& printer)
{
    TracedCall trace(name(), "::doEndJob(handle=", printer.getHandle(), ")");
    Connectable& print = printer.getPrintConnection();
    const OrvPrinter::JobNumber job = printer.getJobNumber();
    const Status status = statusOf([&] { return runEndSequence(printer, print); });
    if (printer.getJobNumber() == job) {
        printer.forgetJob();
        // Transports know this oddity: the connection goes back to them in place of an end of its persistence. It goes
        // back also when its close throws, or the transport would hold it for good.
        followedBy([&] { return printer.closeConnection(print); }, [&] { printer.releaseConnection(&print); });
        setPrinterState(printer, OrvPrinterOpen::instance);
    }
    return trace.result(status);
}

Status OrvPrinterPrinting::doPrint(OrvPrinter& printer, Data& data)
{
    TracedCall trace(AtLevel{level::PrintBlock}, "OrvPrinterPrinting::doPrint(handle=", printer.getHandle(), ")");
    trace.log("Got print connection");
    const OrvPrinter::JobNumber job = printer.getJobNumber();
    if (printer.takeFirstBlock())
        nameJob(printer, data);
    // The transport may have published something meanwhile, and a callback have ended the job.
    if (printer.getJobNumber() != job)
        return trace.result(ERROR_INVALID_FUNCTION);

    const Status status = printer.writePrintData(data);
    if (status == ERROR_SUCCESS || !printer.isStill(job, *this))
        return trace.result(status);

    if (status == ERROR_DEVICE_NOT_CONNECTED)
        setPrinterState(printer, OrvPrinterPrintCanceled::instance);
    else
        setPrinterState(printer, OrvPrinterPrintingError::instance);
    return trace.result(status);
}

Status OrvPrinterPrinting::doCancelPrint(OrvPrinter& printer)
{
    const TracedCall trace("OrvPrinterPrinting::doCancelPrint(handle=", printer.getHandle(), ")");
    return ERROR_SUCCESS;
}

void OrvPrinterPrintingError::doEnterState(OrvPrinter& printer)
{
    OrvPrinterJobState::doEnterState(printer);
    printer.publish(NYX_PRINTER_ERROR);
}

Status OrvPrinterPrintingError::doPrint(OrvPrinter& printer, Data& data)
{
    const OrvPrinter::JobNumber job = printer.getJobNumber();
    const Status status = printer.writePrintData(data);
    if (status == ERROR_SUCCESS && printer.isStill(job, *this))
        setPrinterState(printer, OrvPrinterPrinting::instance);
    return status;
}

Status OrvPrinterPrintingError::doCancelPrint(OrvPrinter& printer)
{
    const TracedCall trace("OrvPrinterPrintingError::doCancelPrint(handle=", printer.getHandle(), ")");
    setPrinterState(printer, OrvPrinterPrintCanceled::instance);
    return ERROR_SUCCESS;
}

Status OrvPrinterPrintCanceled::doPrint(OrvPrinter& printer, Data& data)
{
    const TracedCall trace("OrvPrinterPrintCanceled::doPrint(handle=", printer.getHandle(), ")");
    return swallowPrintData(data);
}

} // namespace tavdex
