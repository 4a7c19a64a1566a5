#pragma once

#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "foundation/Singleton.h"

namespace tavdex {

/// The clients of what an object-store scanner sends while it scans. They are called on the transport's thread, one at
/// a time.
class ScannerAsyncDataManager : public Singleton<ScannerAsyncDataManager>
{
public:
    /// Replaces the client's earlier registration for that scanner.
    Status registerForAsyncData(DeviceHandle handle, const ClientRegistration& registration);
    Status unregisterForAsyncData(ClientId clientId, DeviceHandle handle);
    Status accept(DeviceHandle handle, const Data& data);

private:
    DeliveryGate gate_;
    ClientRegistry<ClientRegistration> clients_{gate_};
};

} // namespace tavdex
