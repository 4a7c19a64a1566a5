#include "api/callbacks/CardReaderAsyncDataManager.h"

#include "foundation/Data.h"

namespace tavdex {

Status CardReaderAsyncDataManager::registerForAsyncData(DeviceHandle handle, const ClientCallback& client)
{
    clients_.replace(handle, client.getClientId(), client.getCallback());
    return ERROR_SUCCESS;
}

Status CardReaderAsyncDataManager::unregisterForAsyncData(ClientId clientId, DeviceHandle handle)
{
    clients_.remove(handle, clientId);
    return ERROR_SUCCESS;
}

Status CardReaderAsyncDataManager::accept(DeviceHandle handle, const Data& data)
{
    clients_.deliver(handle, [&](ClientId clientId, NyxDataCallback callback) {
        callClient(callback, clientId, handle, data.getData(), data.getSize());
    });
    return ERROR_SUCCESS;
}

} // namespace tavdex
