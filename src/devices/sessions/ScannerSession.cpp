#include "devices/sessions/ScannerSession.h"

namespace tavdex {

Status ScannerSession::doStartJob(ClientId clientId, const char* parameters)
{
    return startOwnedJob(clientId, [&] { return device().startJob(clientId, parameters); });
}

Status ScannerSession::doEndJob(ClientId clientId)
{
    return asOwner(clientId, [&] { return endOwnedJob([&] { return device().endJob(clientId); }); });
}

} // namespace tavdex
