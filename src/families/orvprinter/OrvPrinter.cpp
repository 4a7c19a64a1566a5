#include "families/orvprinter/OrvPrinter.h"

#include "devices/FromTransport.h"
#include "families/orvprinter/AccountNumber.h"
#include "families/orvprinter/OrvPrinterStates.h"
#include "foundation/registry/Settings.h"
#include "tasks/orv/OrvPrinterAlertTask.h"

namespace tavdex {

OrvPrinter::OrvPrinter() : StatefulPrinter("OrvPrinter")
{
    setState(OrvPrinterClosed::instance);
}

void OrvPrinter::doAccept(Notification& notification)
{
    fromTransport(*this, [&] { notify(notification); });
}

Status OrvPrinter::doGetCache(Data&)
{
    logDetail("OrvPrinter::doGetCache(handle=", getHandle(), ") called");
    return ERROR_INVALID_FUNCTION;
}

Status OrvPrinter::doGetCurrentState(std::uint32_t* state)
{
    TracedCall trace("doGetCurrentState(handle=", getHandle(), ")");
    return reportState(*state, trace);
}

Status OrvPrinter::getAccountNumber(const Data& data, std::string& number)
{
    constexpr std::uint32_t kDefaultScanLimit = 500;

    const auto found =
        findAccountNumber(data.bytes(), Settings().getTuningValue("JobAccountMarker", kDefaultScanLimit));
    if (!found) {
        logDetail("OrvPrinter::getAccountNumber(handle=", getHandle(),
                  ") @PJL LJOBINFO ACCOUNTNUMBER was NOT found in print data");
        return ERROR_NOT_FOUND;
    }

    number = *found;
    logDetail("OrvPrinter::getAccountNumber(handle=", getHandle(),
              ") @PJL LJOBINFO ACCOUNTNUMBER was found in print data:", number);
    return ERROR_SUCCESS;
}

std::unique_ptr<PrinterAlertTask> OrvPrinter::makeAlertTask()
{
    return std::make_unique<OrvPrinterAlertTask>(*this);
}

std::unique_ptr<NotificationTask> OrvPrinter::makeNotificationTask()
{
    return std::make_unique<NotificationTask>(getHandle());
}

void OrvPrinter::logNoAlertTask(const char* operation)
{
    logError("OrvPrinter::", operation, "(handle=", getHandle(), ") cannot get PrinterAlertTask");
}

} // namespace tavdex
