#include "api/callbacks/ScannerAsyncDataManager.h"

#include "api/callbacks/ScannerClient.h"

namespace tavdex {

Status ScannerAsyncDataManager::registerForAsyncData(DeviceHandle handle, const ClientRegistration& registration)
{
    clients_.replace(handle, registration.getClientId(), registration);
    return ERROR_SUCCESS;
}

Status ScannerAsyncDataManager::unregisterForAsyncData(ClientId clientId, DeviceHandle handle)
{
    clients_.remove(handle, clientId);
    return ERROR_SUCCESS;
}

Status ScannerAsyncDataManager::accept(DeviceHandle handle, const Data& data)
{
    clients_.deliver(handle,
                     [&](ClientId, const ClientRegistration& client) { callScannerClient(client, handle, data); });
    return ERROR_SUCCESS;
}

} // namespace tavdex
