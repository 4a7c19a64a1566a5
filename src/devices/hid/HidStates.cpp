#include "devices/hid/HidStates.h"

#include "devices/Borrowed.h"
#include "foundation/log/Log.h"

namespace tavdex {

constinit HidClosed HidClosed::instance;
constinit HidOpen HidOpen::instance;

void HidState::doEnterState(Hid& hid)
{
    logDetail("HidState::doEnterState() handle=", hid.getHandle(), " state=", name());
}

Status HidState::doRegisterForReports(Hid& hid, ClientCallback&)
{
    logDetail("HidState::doRegisterForReports() handle=", hid.getHandle(), " rc=VTX_ERROR_INVALID_FUNCTION");
    return ERROR_INVALID_FUNCTION;
}

Status HidState::doUnregisterForReports(Hid& hid, ClientId)
{
    logDetail("HidState::doUnregisterForReports() handle=", hid.getHandle(), " rc=VTX_ERROR_INVALID_FUNCTION");
    return ERROR_INVALID_FUNCTION;
}

Status HidClosed::doOpen(Hid& hid)
{
    TracedCall trace("HidClosed::doOpen() handle=", hid.getHandle());
    const BorrowedConnection alert(hid, connection::Alert);
    const Status status = alert.open();
    if (status == ERROR_SUCCESS) {
        alert.persist(true);
        hid.setOpenCount(1);
        setHidOrCardReaderState(hid, HidOpen::instance);
    }
    return trace.result(status, " openCount=", hid.getOpenCount());
}

Status HidOpen::doOpen(Hid& hid)
{
    // Transports rely on two oddities: this visitor is not given back, and each open takes a hold on the connection
    // while only the last close drops one.
    BorrowedVisitor furtherOpen(hid, "openHidVisitor");
    furtherOpen.abandon();

    const BorrowedConnection alert(hid, connection::Alert);
    const Status status = furtherOpen.sendThrough(*alert);
    if (status != ERROR_SUCCESS && status != ERROR_INVALID_FUNCTION)
        return status;

    hid.addOpen();
    alert.persist(true);
    return ERROR_SUCCESS;
}

Status HidOpen::doClose(Hid& hid)
{
    const bool last = hid.removeOpen();
    logDetail("HidOpen::doClose() handle=", hid.getHandle(), " openCount=", hid.getOpenCount());
    if (!last)
        return ERROR_SUCCESS;

    const Status status = closeAndUnpersist(hid, connection::Alert);
    logDetail("HidOpen::doClose() handle=", hid.getHandle(), " closed the connection, rc=", status);
    setHidOrCardReaderState(hid, HidClosed::instance);
    return status;
}

} // namespace tavdex
