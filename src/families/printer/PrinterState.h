#pragma once

#include "devices/Borrowed.h"
#include "devices/kinds/JobInfo.h"
#include "foundation/log/Log.h"

namespace tavdex {

/// A state of a printer of the family `Owner`, which calls it under its state lock. Unless a state has a protocol of
/// its own for them, opens and closes are only counted, and all else is refused with ERROR_INVALID_FUNCTION.
template <class Owner>
class PrinterState : NonCopyable
{
public:
    virtual ~PrinterState() = default;
    /// What clients are told of the state. Asked without the lock.
    virtual std::uint32_t getStateCode() const { return code_; }

    virtual void doEnterState(Owner& printer) { logDetail(name_, "::doEnterState(handle=", printer.getHandle(), ")"); }

    virtual Status doOpen(Owner& printer)
    {
        printer.addOpen();
        return ERROR_SUCCESS;
    }

    /// The last close abandons a job in progress: nothing more is sent, and the transport is left holding nothing.
    virtual Status doClose(Owner& printer)
    {
        if (printer.removeOpen()) {
            if (printer.hasJob())
                printer.closePrintConnection();
            shutDown(printer);
        }
        return ERROR_SUCCESS;
    }

    virtual Status doStartJob(Owner& printer, JobInfo& /*job*/) { return refuse(printer, "doStartJob"); }
    virtual Status doPrint(Owner& printer, Data& /*data*/) { return refuse(printer, "doPrint"); }
    virtual Status doEndJob(Owner& printer) { return refuse(printer, "doEndJob"); }
    virtual Status doCancelPrint(Owner& printer) { return refuse(printer, "doCancelPrint"); }
    virtual Status doExchangeBidi(Owner& printer, Data& /*request*/, Data& /*response*/)
    {
        return refuse(printer, "doExchangeBidi");
    }

protected:
    /// `name` is that of the class, for the log.
    constexpr PrinterState(const char* name, std::uint32_t code) : name_(name), code_(code) {}

    const char* name() const { return name_; }

    Status refuse(Owner& printer, std::string_view operation)
    {
        logRefusal(printer, operation);
        return ERROR_INVALID_FUNCTION;
    }

    /// What the last close does. Answers the status of closing the "bidi" connection. The clients' registrations end
    /// with it: a client may free what its callbacks use once it has closed.
    Status shutDown(Owner& printer)
    {
        const Status status = closeAndUnpersist(printer, connection::Bidi);
        printer.setBidiAllowed(false);
        enterClosed(printer);
        printer.endRegistrations();
        return status;
    }

private:
    virtual void enterClosed(Owner& printer) = 0;
    virtual void logRefusal(Owner& printer, std::string_view operation) = 0;

    const char* name_;
    std::uint32_t code_;
};

/// What becomes of the data of a job that will not be printed: its client is told that all were written.
inline Status swallowPrintData(Data& data)
{
    data.setCount(data.getSize());
    data.consume(data.getSize(), false);
    return ERROR_SUCCESS;
}

} // namespace tavdex
