#pragma once

#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "foundation/Singleton.h"

#include <vector>

namespace tavdex {

/// The clients of an ESC-command scanner's status records. They are called on the transport's thread, under no lock of
/// the manager.
class KelScannerAsyncDataManager : public Singleton<KelScannerAsyncDataManager>
{
public:
    ~KelScannerAsyncDataManager();

    /// A client that is registered for that scanner keeps its registration.
    Status registerForAsyncData(DeviceHandle handle, const ClientRegistration& registration);
    Status unregisterForAsyncData(DeviceHandle handle, ClientId clientId);
    /// Anything but a status record reaches nobody.
    void accept(DeviceHandle handle, const Data& data);
    /// Those of that scanner, in the order in which they came.
    void copyRegistrations(std::vector<ClientRegistration>& registrations, DeviceHandle handle);

private:
    void deleteClient(DeviceHandle handle, ClientId clientId);

    ClientRegistry<ClientRegistration> clients_;
};

} // namespace tavdex
