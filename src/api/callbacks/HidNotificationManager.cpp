#include "api/callbacks/HidNotificationManager.h"

#include "devices/chain/Notification.h"
#include "foundation/log/Log.h"

namespace tavdex {

HidNotificationManager::~HidNotificationManager()
{
    const TracedCall trace("HidNotificationManager::~HidNotificationManager: ");
}

Status HidNotificationManager::registerClient(DeviceHandle handle, const NotificationClient& client)
{
    TracedCall trace("HidNotificationManager::register: ");
    clients_.addOnce(handle, client.getClientId(),
                     NotificationClient(client.getClientId(), client.getCategory(), 0, nullptr, client.getCallback()));
    return trace.result(ERROR_SUCCESS);
}

Status HidNotificationManager::unregister(ClientId clientId, DeviceHandle handle)
{
    TracedCall trace("HidNotificationManager::unregister: ");
    clients_.remove(handle, clientId);
    return trace.result(ERROR_SUCCESS);
}

void HidNotificationManager::acceptNotification(const Notification& notification)
{
    const DeviceHandle handle = notification.getHandle();
    const std::uint32_t category = notification.getCategory();
    const std::uint32_t state = notification.getNotificationId();
    TracedCall trace("HidNotificationManager::acceptNotification(handle=", handle, ", cat=", category, ", id=", state);

    // The state is noted before the call, in case the callback has the HID announce it again.
    const auto noteNewState = [&](NotificationClient& client) {
        if (client.getCategory() != category || client.getLastState() == state)
            return false;
        client.setLastState(state);
        return true;
    };
    clients_.deliverIf(handle, noteNewState, [&](ClientId clientId, const NotificationClient& client) {
        try {
            callClient(client.getCallback(), handle, NYX_CATEGORY_HID, state, nullptr, 0u, clientId);
            trace.log("Callback client handle=", handle, " clientID=", clientId);
        } catch (const Win32Exception& exception) {
            logDetail("Caught Exception removing client handle=", handle,
                      " clientID=", Address{reinterpret_cast<const void*>(client.getCallback())},
                      " Exception=", [&] { return exception.toString(); });
            unregister(clientId, handle);
        }
    });
}

void HidNotificationManager::init()
{
    logDetail("HidNotificationManager::init: ");
}

} // namespace tavdex
