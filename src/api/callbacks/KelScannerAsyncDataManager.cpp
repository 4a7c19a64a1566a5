#include "api/callbacks/KelScannerAsyncDataManager.h"

#include "api/callbacks/ScannerClient.h"
#include "families/escscanner/EscRecord.h"
#include "foundation/log/Log.h"

namespace tavdex {

KelScannerAsyncDataManager::~KelScannerAsyncDataManager()
{
    // Readers of the log know the class by this name.
    const TracedCall trace("KelScanBufferTarget::~KelScanBufferTarget: ");
}

Status KelScannerAsyncDataManager::registerForAsyncData(DeviceHandle handle, const ClientRegistration& registration)
{
    TracedCall trace("KelScannerAsyncDataManager::registerForAsyncData(handle=", handle, ")");
    clients_.addOnce(handle, registration.getClientId(), registration);
    return trace.result(ERROR_SUCCESS);
}

Status KelScannerAsyncDataManager::unregisterForAsyncData(DeviceHandle handle, ClientId clientId)
{
    TracedCall trace("KelScannerAsyncDataManager::unregisterForAsyncData: ");
    deleteClient(handle, clientId);
    return trace.result(ERROR_SUCCESS);
}

void KelScannerAsyncDataManager::accept(DeviceHandle handle, const Data& data)
{
    logDetail("KelScannerAsyncDataManager::accept(", handle, ") dataSize=", data.getSize());
    if (!EscRecord(data.bytes()).isStatus())
        return;
    // Not from a copy of the registrations, which would still hold a client that a callback has just unregistered.
    clients_.deliver(handle,
                     [&](ClientId, const ClientRegistration& client) { callScannerClient(client, handle, data); });
}

void KelScannerAsyncDataManager::copyRegistrations(std::vector<ClientRegistration>& registrations, DeviceHandle handle)
{
    registrations = clients_.copyRecords(handle);
}

void KelScannerAsyncDataManager::deleteClient(DeviceHandle handle, ClientId clientId)
{
    const TracedCall trace("KelScannerAsyncDataManager::deleteClient(handle=)", handle, ")");
    clients_.remove(handle, clientId);
}

} // namespace tavdex
