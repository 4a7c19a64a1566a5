#include "devices/hid/Hid.h"

#include "devices/FromTransport.h"
#include "devices/Upcalls.h"
#include "devices/hid/HidStates.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"

namespace tavdex {

Hid::Hid()
{
    setHidOrCardReaderState(*this, HidClosed::instance);
}

void Hid::doAccept(Notification& notification)
{
    fromTransport(*this, [&] {
        logDetail("Hid::doAccept() handle=", getHandle(), " notificationId=", notification.getNotificationId());
        notification.setHandle(getHandle());
        upcall::deliverHidNotification(notification);
        return setCurrentState(notification.getNotificationId());
    });
}

void Hid::doAccept(Data& report)
{
    fromTransport(*this, [&] {
        logDetail("Hid::doAccept() handle=", getHandle(), " data=", HexBytes{report.bytes()});
        upcall::deliverHidReport(getHandle(), report);
    });
}

Status Hid::doOpen()
{
    TracedCall trace("Hid::doOpen() handle=", getHandle());
    return trace.result(forward(&HidState::doOpen));
}

Status Hid::doClose()
{
    TracedCall trace("Hid::doClose() handle=", getHandle());
    return trace.result(forward(&HidState::doClose));
}

void Hid::save()
{
    DevicePersistence::getInstance().save(DeviceKind::Hid, getProperties());
}

Status Hid::doOnConnectionLost()
{
    return fromTransport(*this, [&] {
        const TracedCall trace("Hid::doOnConnectionLost() handle=", getHandle());
        upcall::discoverSpecific(getProperties());
    });
}

Status Hid::doGetCurrentState(std::uint32_t* state)
{
    TracedCall trace("Hid::doGetCurrentState() handle=", getHandle());
    *state = currentState_;
    trace.setResultText("ERROR_SUCCESS, state=", *state);
    return ERROR_SUCCESS;
}

Status Hid::doSetCurrentState(std::uint32_t state)
{
    TracedCall trace("Hid::doSetCurrentState() handle=", getHandle());
    currentState_ = state;
    trace.setResultText("ERROR_SUCCESS, state=", state);
    return ERROR_SUCCESS;
}

Connectable* Hid::doGetConnection(const std::string& name)
{
    const TracedCall trace("Hid::doGetConnection() handle=", getHandle());
    return getTransportConnection(name);
}

Status Hid::doRegisterForReports(ClientCallback& client)
{
    TracedCall trace("Hid::doRegisterForReports() handle=", getHandle(), " clientId=", client.getClientId());
    return trace.result(forward(&HidState::doRegisterForReports, client));
}

Status Hid::doUnregisterForReports(ClientId clientId)
{
    // Readers of the log know this call by the name of another.
    TracedCall trace("Hid::doOpen() handle=", getHandle(), " clientId=", clientId);
    return trace.result(forward(&HidState::doUnregisterForReports, clientId));
}

} // namespace tavdex
