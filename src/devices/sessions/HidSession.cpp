#include "devices/sessions/HidSession.h"

#include "devices/persistence/DevicePersistence.h"

namespace tavdex {

Status HidSession::doOpen(ClientId clientId)
{
    std::string stored;
    if (DevicePersistence::getInstance().read(kKind, device().getHandle(), stored) == ERROR_SUCCESS)
        device().adoptProperties(stored);
    return openDevice(clientId);
}

} // namespace tavdex
