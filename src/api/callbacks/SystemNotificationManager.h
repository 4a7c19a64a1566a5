#pragma once

#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "foundation/Singleton.h"

namespace tavdex {

class Notification;

/// The clients of events that concern the library as a whole: a discovery has found a device. They are called one at a
/// time, on the discoverer's thread. Unless it looks for one device only, the discovery mutex is held meanwhile.
///
/// The manager is never destroyed, so registrations outlast `NyxUninitialize`.
class SystemNotificationManager : public Singleton<SystemNotificationManager>
{
public:
    /// Replaces the client's earlier registration. Whatever its category, a client receives every notification.
    Status registerClient(const NotificationClient& client);
    Status unregisterClient(ClientId clientId);
    Status accept(const Notification& notification);

private:
    DeliveryGate gate_;
    ClientRegistry<NyxNotificationCallback> clients_{gate_};
};

} // namespace tavdex
