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

/// What the four states share in which the "bidi" connection is open.
class OrvPrinterConnected : public OrvPrinterState
{
public:
    Status doExchangeBidi(OrvPrinter& printer, Data& request, Data& response) override;

protected:
    using OrvPrinterState::OrvPrinterState;
};

class OrvPrinterOpen : public OrvPrinterConnected
{
public:
    static OrvPrinterOpen instance;

    constexpr OrvPrinterOpen() : OrvPrinterConnected("OrvPrinterOpen") {}

    Status doOpen(OrvPrinter& printer) override;
    Status doClose(OrvPrinter& printer) override;
    Status doStartJob(OrvPrinter& printer, JobInfo& job) override;
};

/// What the three states of a job have in common.
class OrvPrinterJobState : public OrvPrinterConnected
{
public:
    Status doEndJob(OrvPrinter& printer) override;

protected:
    using OrvPrinterConnected::OrvPrinterConnected;
};

class OrvPrinterPrinting : public OrvPrinterJobState
{
public:
    static OrvPrinterPrinting instance;

    constexpr OrvPrinterPrinting() : OrvPrinterJobState("OrvPrinterPrinting") {}

    Status doPrint(OrvPrinter& printer, Data& data) override;
    /// Changes nothing: the job goes on until its client ends it.
    Status doCancelPrint(OrvPrinter& printer) override;
};

class OrvPrinterPrintingError : public OrvPrinterJobState
{
public:
    static OrvPrinterPrintingError instance;

    constexpr OrvPrinterPrintingError() : OrvPrinterJobState("OrvPrinterPrintingError") {}

    void doEnterState(OrvPrinter& printer) override;
    Status doPrint(OrvPrinter& printer, Data& data) override;
    Status doCancelPrint(OrvPrinter& printer) override;
};

class OrvPrinterPrintCanceled : public OrvPrinterJobState
{
public:
    static OrvPrinterPrintCanceled instance;

    constexpr OrvPrinterPrintCanceled() : OrvPrinterJobState("OrvPrinterPrintCanceled") {}

    Status doPrint(OrvPrinter& printer, Data& data) override;
    Status doExchangeBidi(OrvPrinter& printer, Data&, Data&) override { return refuse(printer, "doExchangeBidi"); }
};

} // namespace tavdex
