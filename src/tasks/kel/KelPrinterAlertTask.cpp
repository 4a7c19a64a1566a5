#include "tasks/kel/KelPrinterAlertTask.h"

#include "foundation/log/Log.h"
#include "tasks/kel/KelJob.h"
#include "tasks/kel/KelPrinterAlert.h"

namespace tavdex {
namespace {

/// Entries that the cache lacks, or has with another length, are left out.
void copyEntries(const KelPrinterAlert& alert, KelPrinterCache& cache)
{
    std::list<std::uint32_t> ids;
    alert.getEntryIds(ids);
    for (const std::uint32_t id : ids) {
        Data value;
        alert.getEntry(id, value);
        cache.setEntry(id, value);
    }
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
    kel::editStoredCache(printer(), [&](KelPrinterCache& cache) { copyEntries(alert, cache); });
    trace.log(" new cache=", [&] { return bytesToHex(printer().getStoredCache().bytes()); });
}

} // namespace tavdex
