#include "api/callbacks/SystemNotificationManager.h"

#include "devices/chain/Notification.h"
#include "foundation/log/Log.h"

namespace tavdex {

Status SystemNotificationManager::registerClient(const NotificationClient& client)
{
    const TracedCall trace("SystemNotificationManager::registerClient() clientId=", client.getClientId(),
                           " category=", client.getCategory());
    clients_.replace(kAllDevices, client.getClientId(), client.getCallback());
    return ERROR_SUCCESS;
}

Status SystemNotificationManager::unregisterClient(ClientId clientId)
{
    TracedCall trace("SystemNotificationManager::unregisterClient() clientId=", clientId);
    clients_.remove(kAllDevices, clientId);
    return trace.result(ERROR_SUCCESS);
}

Status SystemNotificationManager::accept(const Notification& notification)
{
    const Data& data = notification.getData();
    clients_.deliver(kAllDevices, [&](ClientId clientId, NyxNotificationCallback callback) {
        if (!callback)
            return;
        logDetail("SystemNotificationManager::accept() callback to client=", clientId,
                  " category=", notification.getCategory());
        callClient(callback, notification.getHandle(), notification.getCategory(), notification.getNotificationId(),
                   data.getData(), data.getSize(), clientId);
    });
    return ERROR_SUCCESS;
}

} // namespace tavdex
