#pragma once

#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "foundation/Singleton.h"

namespace tavdex {

/// The clients of one HID's reports. They are called on the transport's thread, one at a time.
class HidReportManager : public Singleton<HidReportManager>
{
public:
    /// A client that is registered for that HID keeps its registration.
    Status registerForReports(DeviceHandle handle, const ClientCallback& client);
    void unregisterForReports(ClientId clientId, DeviceHandle handle);
    void accept(DeviceHandle handle, const Data& report);
    /// Registers the clients of every HID for this one too, each with the callback of its highest handle.
    void reregisterClients(DeviceHandle handle);

private:
    DeliveryGate gate_;
    ClientRegistry<NyxDataCallback> clients_{gate_};
};

} // namespace tavdex
