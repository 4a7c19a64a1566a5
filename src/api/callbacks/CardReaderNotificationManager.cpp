#include "api/callbacks/CardReaderNotificationManager.h"

#include "foundation/log/Log.h"

namespace tavdex {

Status CardReaderNotificationManager::registerClient(const NotificationClient& client)
{
    const TracedCall trace("CardReaderNotificationManager::registerClient() clientId=", client.getClientId(),
                           " category=", client.getCategory());
    clients_.replace(kAllDevices, client.getClientId(), client.getCallback());
    return ERROR_SUCCESS;
}

Status CardReaderNotificationManager::unregisterClient(ClientId clientId)
{
    TracedCall trace("CardReaderNotificationManager::unregisterClient() clientId=", clientId);
    clients_.remove(kAllDevices, clientId);
    return trace.result(ERROR_SUCCESS);
}

} // namespace tavdex
