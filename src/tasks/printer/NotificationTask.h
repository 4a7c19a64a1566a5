#pragma once

#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "devices/chain/Notification.h"
#include "tasks/Task.h"

namespace tavdex {

/// The notification clients of one printer, which owns the task. Any thread may call it. Callbacks run on the
/// publishing thread, one at a time for each printer, so that once a client has unregistered its callback has returned.
class NotificationTask : public Task
{
public:
    explicit NotificationTask(DeviceHandle handle) : handle_(handle) {}

    /// Replaces an earlier registration of that client.
    Status registerClient(const NotificationClient& client);
    /// ERROR_INVALID_FUNCTION for a client that is not registered.
    Status unregisterClient(ClientId clientId);
    /// Forgets every client, as the printer's last close does.
    void unregisterAll() { clients_.clear(); }
    /// Calls every client, whichever category it asked for.
    void notifyClients(const Notification& notification);

private:
    DeliveryGate gate_;
    ClientRegistry<NotificationClient> clients_{gate_};
    DeviceHandle handle_;
};

} // namespace tavdex
