#include "api/callbacks/HidReportManager.h"

#include "api/callbacks/HidReport.h"
#include "foundation/log/Log.h"

namespace tavdex {

Status HidReportManager::registerForReports(DeviceHandle handle, const ClientCallback& client)
{
    logDetail("HidReportManager::registerForReports() handle=", handle, " clientId=", client.getClientId());
    clients_.addOnce(handle, client.getClientId(), client.getCallback());
    return ERROR_SUCCESS;
}

void HidReportManager::unregisterForReports(ClientId clientId, DeviceHandle handle)
{
    logDetail("HidReportManager::unregisterForReports() handle=", handle, " clientId=", clientId);
    clients_.remove(handle, clientId);
}

void HidReportManager::accept(DeviceHandle handle, const Data& report)
{
    logDetail("HidReportManager::accept() handle=", handle, " report=", upperHex(report));
    if (!isForClients(report))
        return;
    clients_.deliver(handle, [&](ClientId clientId, NyxDataCallback callback) {
        callClient(callback, clientId, handle, report.getData(), report.getSize());
    });
}

void HidReportManager::reregisterClients(DeviceHandle handle)
{
    clients_.addEveryClientTo(handle);
}

} // namespace tavdex
