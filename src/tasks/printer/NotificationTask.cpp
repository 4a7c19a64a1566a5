#include "tasks/printer/NotificationTask.h"

#include "foundation/log/Log.h"

namespace tavdex {

Status NotificationTask::registerClient(const NotificationClient& client)
{
    clients_.replace(handle_, client.getClientId(), client);
    return ERROR_SUCCESS;
}

Status NotificationTask::unregisterClient(ClientId clientId)
{
    return clients_.remove(handle_, clientId) ? ERROR_SUCCESS : ERROR_INVALID_FUNCTION;
}

void NotificationTask::notifyClients(const Notification& notification)
{
    const std::uint32_t category = notification.getCategory();
    const std::uint32_t id = notification.getNotificationId();
    logDetail("NotificationTask handle=", handle_, ", category=", category, ", notificationId=", id);

    const Data& data = notification.getData();
    const std::uint8_t* bytes = data.getSize() != 0 ? data.getData() : nullptr;
    clients_.deliver(handle_, [&](ClientId clientId, const NotificationClient& client) {
        callClient(client.getCallback(), handle_, category, id, bytes, data.getSize(), clientId);
    });
}

} // namespace tavdex
