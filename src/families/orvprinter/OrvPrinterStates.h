#pragma once

//          first open          job starts               a write fails
//   Closed ---------> Open -----------------> Printing ---------------> PrintingError
//          <---------                            |     <---------------      |
//          last close                            |     a write succeeds      |
//                      a write finds no printer  v                           | cancel
//                                          PrintCanceled <-------------------'
//
// The end of a job leads from its three states back to Open, and the last close from any state to Closed.

#include "families/orvprinter/OrvPrinter.h"
#include "families/printer/PrinterState.h"

namespace tavdex {

class OrvPrinterState : public PrinterState<OrvPrinter>
{
protected:
    /// This family tells its clients no more than whether it is open.
    static constexpr std::uint32_t kClosedCode = 1;
    static constexpr std::uint32_t kOpenCode = 3;

    explicit constexpr OrvPrinterState(const char* name, std::uint32_t code = kOpenCode) : PrinterState(name, code) {}

    // For the states that allow them.
    Status endJob(OrvPrinter& printer);
    Status exchange(OrvPrinter& printer, const Data& request, Data& response);

private:
    void enterClosed(OrvPrinter& printer) override;
    void logRefusal(OrvPrinter& printer, std::string_view operation) override;
};

class OrvPrinterClosed : public OrvPrinterState
{
public:
    static OrvPrinterClosed instance;

    constexpr OrvPrinterClosed() : OrvPrinterState("OrvPrinterClosed", kClosedCode) {}

    /// ERROR_INVALID_FUNCTION for a printer that was stored unseen and that discovery does not find.
    Status doOpen(OrvPrinter& printer) override;
};

class OrvPrinterOpen : public OrvPrinterState
{
public:
    static OrvPrinterOpen instance;

    constexpr OrvPrinterOpen() : OrvPrinterState("OrvPrinterOpen") {}

    Status doOpen(OrvPrinter& printer) override;
    Status doClose(OrvPrinter& printer) override;
    Status doStartJob(OrvPrinter& printer, JobInfo& job) override;
    Status doExchangeBidi(OrvPrinter& printer, Data& request, Data& response) override
    {
        return exchange(printer, request, response);
    }
};

class OrvPrinterPrinting : public OrvPrinterState
{
public:
    static OrvPrinterPrinting instance;

    constexpr OrvPrinterPrinting() : OrvPrinterState("OrvPrinterPrinting") {}

    Status doPrint(OrvPrinter& printer, Data& data) override;
    Status doEndJob(OrvPrinter& printer) override { return endJob(printer); }
    /// Changes nothing: the job goes on until its client ends it.
    Status doCancelPrint(OrvPrinter& printer) override;
    Status doExchangeBidi(OrvPrinter& printer, Data& request, Data& response) override
    {
        return exchange(printer, request, response);
    }
};

class OrvPrinterPrintingError : public OrvPrinterState
{
public:
    static OrvPrinterPrintingError instance;

    constexpr OrvPrinterPrintingError() : OrvPrinterState("OrvPrinterPrintingError") {}

    void doEnterState(OrvPrinter& printer) override;
    Status doPrint(OrvPrinter& printer, Data& data) override;
    Status doEndJob(OrvPrinter& printer) override { return endJob(printer); }
    Status doCancelPrint(OrvPrinter& printer) override;
    Status doExchangeBidi(OrvPrinter& printer, Data& request, Data& response) override
    {
        return exchange(printer, request, response);
    }
};

class OrvPrinterPrintCanceled : public OrvPrinterState
{
public:
    static OrvPrinterPrintCanceled instance;

    constexpr OrvPrinterPrintCanceled() : OrvPrinterState("OrvPrinterPrintCanceled") {}

    Status doPrint(OrvPrinter& printer, Data& data) override;
    Status doEndJob(OrvPrinter& printer) override { return endJob(printer); }
};

} // namespace tavdex
