#pragma once

#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "foundation/Singleton.h"

namespace tavdex {

/// The clients of card readers' notifications. No reader sends any, so they are kept and never called.
class CardReaderNotificationManager : public Singleton<CardReaderNotificationManager>
{
public:
    Status registerClient(const NotificationClient& client);
    Status unregisterClient(ClientId clientId);

private:
    ClientRegistry<NyxNotificationCallback> clients_;
};

} // namespace tavdex
