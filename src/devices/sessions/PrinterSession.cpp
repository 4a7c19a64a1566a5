#include "devices/sessions/PrinterSession.h"

namespace tavdex {

Status PrinterSession::doClose(ClientId clientId)
{
    return closeDevice(clientId, [&] {
        if (!isOwner(clientId))
            return;
        device().cancelPrint();
        doEndJob(clientId, true);
    });
}

Status PrinterSession::doEndJob(ClientId clientId, bool force)
{
    const auto end = [&] { return endOwnedJob([&] { return device().endJob(); }); };
    return force ? end() : asOwner(clientId, end);
}

Status PrinterSession::doPrint(ClientId clientId, Data& data)
{
    return asOwner(clientId, [&] { return device().print(data); });
}

void PrinterSession::setProperties(const std::string& properties)
{
    if (hasDevice())
        doSetProperties(properties);
}

Status PrinterSession::doStartJob(ClientId clientId, JobInfo& job)
{
    return startOwnedJob(clientId, [&] { return device().startJob(job); });
}

} // namespace tavdex
