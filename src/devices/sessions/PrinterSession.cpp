#include "devices/sessions/PrinterSession.h"

namespace tavdex {

Status PrinterSession::doClose(ClientId clientId)
{
    return closeDevice(clientId, [&] {
        if (!isOwner(clientId) && !isStarting(clientId))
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

Status PrinterSession::doStartJob(ClientId clientId, JobInfo& job)
{
    return startOwnedJob(clientId, [&]() -> Status {
        const bool wasOpen = getOpenCount(clientId) != 0;
        const Status status = device().startJob(job);
        if (status != ERROR_SUCCESS || !wasOpen || getOpenCount(clientId) != 0)
            return status;

        // A callback closed the printer before the job began, so no close is left that would end it.
        device().endJob();
        return ERROR_INVALID_FUNCTION;
    });
}

} // namespace tavdex
