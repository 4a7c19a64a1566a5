#include "tasks/kel/KelPrinterAlertTask.h"

#include "foundation/log/Log.h"
#include "tasks/kel/KelPrinterAlert.h"
#include "tasks/kel/KelPrinterCache.h"

namespace tavdex {
namespace {

/// Entries that the cache lacks, or has with another length, are left out.
void copyEntries(const KelPrinterAlert& alert, Data& cacheReply)
{
    KelPrinterCache cache(cacheReply);
    std::list<std::uint32_t> ids;
    alert.getEntryIds(ids);
    for (const std::uint32_t id : ids) {
        Data value;
        alert.getEntry(id, value);
        cache.setEntry(id, value);
    }
    cacheReply = cache.getData();
}

} // namespace

void KelPrinterAlertTask::doUpdate(Data& packet)
{
    if (KelPrinterAlert::isValid(packet))
        takeNote(packet);
    else if (isLogged(level::Detail) && isAlert(packet))
        logDetail("The data is not a Kel Printer Alert= ", HexBytes{packet.bytes()});
    PrinterAlertTask::doUpdate(packet);
}

void KelPrinterAlertTask::takeNote(const Data& alert)
{
    TracedCall trace("KelPrinterAlertTask::doUpdate(handle=", printer().getHandle(),
                     ", alert=", HexBytes{alert.bytes()}, ")");
    if (KelPrinterAlert::isPowerOnReset(alert)) {
        trace.log(" POR alert");
        setRegistrationPending(true);
    } else if (KelPrinterAlert::isStatusAlert(alert)) {
        trace.log(" status alert");
        updateStoredCache(alert, trace);
    }
}

void KelPrinterAlertTask::updateStoredCache(const Data& statusAlert, TracedCall& trace)
{
    if (printer().getStoredCache().getSize() == 0) {
        trace.log(" There is no stored cache to update");
        return;
    }

    trace.log(" updating existing cache");
    const KelPrinterAlert alert(statusAlert);
    printer().editStoredCache([&](Data& stored) { copyEntries(alert, stored); });
    trace.log(" new cache=", [&] { return bytesToHex(printer().getStoredCache().bytes()); });
}

} // namespace tavdex
