#pragma once

#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "foundation/Singleton.h"

namespace tavdex {

/// The clients of a card reader's data. They are called on the transport's thread, under no lock of the manager.
class CardReaderAsyncDataManager : public Singleton<CardReaderAsyncDataManager>
{
public:
    /// Replaces the client's earlier registration for that reader.
    Status registerForAsyncData(DeviceHandle handle, const ClientCallback& client);
    Status unregisterForAsyncData(ClientId clientId, DeviceHandle handle);
    Status accept(DeviceHandle handle, const Data& data);

private:
    ClientRegistry<NyxDataCallback> clients_;
};

} // namespace tavdex
