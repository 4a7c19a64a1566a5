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

void ScannerSession::setProperties(const std::string& properties)
{
    if (hasDevice())
        doSetProperties(properties);
}

} // namespace tavdex
