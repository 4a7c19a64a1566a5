#pragma once

#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "foundation/Singleton.h"

namespace tavdex {

class Notification;

/// The clients of a HID's state. Each is called when the state differs from the last one that it was told: on the
/// transport's thread, one at a time.
class HidNotificationManager : public Singleton<HidNotificationManager>
{
public:
    HidNotificationManager() { init(); }
    ~HidNotificationManager();

    /// A client that is registered for that HID keeps its registration. A new one starts from state 0.
    Status registerClient(DeviceHandle handle, const NotificationClient& client);
    Status unregister(ClientId clientId, DeviceHandle handle);
    /// A client whose callback throws a `Win32Exception` is unregistered.
    void acceptNotification(const Notification& notification);

private:
    static void init();

    DeliveryGate gate_;
    ClientRegistry<NotificationClient> clients_{gate_};
};

} // namespace tavdex
