#pragma once

//          first open          job starts               a write fails
//   Closed ---------> Open -----------------> Printing ---------------> PrintingError
//          <---------  |                         |     <---------------      |
//          last close  |                         |     a write succeeds      |
//                      |  job is rejected        v  first block after a cancel
//                      '-----------------> PrintCanceled <-------------------'
//
// The end of a job leads from its three states back to Open, and the last close from any state to Closed.

#include "families/kelprinter/KelPrinter.h"
#include "families/printer/PrinterState.h"

namespace tavdex {

class KelPrinterState : public PrinterState<KelPrinter>
{
protected:
    using PrinterState::PrinterState;

private:
    void enterClosed(KelPrinter& printer) override;
    void logRefusal(KelPrinter& printer, std::string_view operation) override;
};

class KelPrinterClosed : public KelPrinterState
{
public:
    static KelPrinterClosed instance;

    constexpr KelPrinterClosed() : KelPrinterState("KelPrinterClosed", NYX_PRINTER_IDLE) {}

    Status doOpen(KelPrinter& printer) override;
};

class KelPrinterOpen : public KelPrinterState
{
public:
    static KelPrinterOpen instance;

    constexpr KelPrinterOpen() : KelPrinterState("KelPrinterOpen", NYX_PRINTER_IDLE) {}

    void doEnterState(KelPrinter& printer) override;
    Status doOpen(KelPrinter& printer) override;
    Status doClose(KelPrinter& printer) override;
    /// A job that the printer rejects starts all the same, as a canceled one.
    Status doStartJob(KelPrinter& printer, JobInfo& job) override;
    Status doExchangeBidi(KelPrinter& printer, Data& request, Data& response) override;
};

/// What the three states of a job have in common.
class KelPrinterJobState : public KelPrinterState
{
public:
    /// The last close abandons the job, but gives the device back what the job took of it.
    Status doClose(KelPrinter& printer) override;
    Status doEndJob(KelPrinter& printer) override;
    Status doCancelPrint(KelPrinter& printer) override;
    /// ERROR_BUSY.
    Status doExchangeBidi(KelPrinter& printer, Data& request, Data& response) override;

protected:
    using KelPrinterState::KelPrinterState;
};

class KelPrinterPrinting : public KelPrinterJobState
{
public:
    static KelPrinterPrinting instance;

    constexpr KelPrinterPrinting() : KelPrinterJobState("KelPrinterPrinting", NYX_PRINTER_PRINTING) {}

    void doEnterState(KelPrinter& printer) override;
    Status doPrint(KelPrinter& printer, Data& data) override;
    /// ERROR_INVALID_FUNCTION when a callback of its notification abandons the job by the last close.
    Status doEndJob(KelPrinter& printer) override;

    void setBidiAllowed(KelPrinter& printer, bool allowed) { printer.setBidiAllowed(allowed); }
};

class KelPrinterPrintingError : public KelPrinterJobState
{
public:
    static KelPrinterPrintingError instance;

    constexpr KelPrinterPrintingError() : KelPrinterJobState("KelPrinterPrintingError", NYX_PRINTER_ERROR) {}

    void doEnterState(KelPrinter& printer) override;
    Status doPrint(KelPrinter& printer, Data& data) override;
};

class KelPrinterPrintCanceled : public KelPrinterJobState
{
public:
    static KelPrinterPrintCanceled instance;

    constexpr KelPrinterPrintCanceled() : KelPrinterJobState("KelPrinterPrintCanceled", NYX_PRINTER_PRINTING) {}

    void doEnterState(KelPrinter& printer) override;
    Status doPrint(KelPrinter& printer, Data& data) override;
    Status doCancelPrint(KelPrinter&) override { return ERROR_SUCCESS; }
};

} // namespace tavdex
