#include "simulator/transport/Uplink.h"

#include "devices/Device.h"
#include "foundation/errors/Exception.h"
#include "simulator/WaitUntil.h"
#include "simulator/transport/Connection.h"

namespace tavdex::simulator {
namespace {

/// All that a transport ever calls on a device.
Status callUp(Device& device, const DeviceEvent& event)
{
    Data data(event.bytes);
    switch (event.kind) {
    case DeviceEvent::Kind::Data:
        device.doAccept(data);
        break;
    case DeviceEvent::Kind::Notification: {
        Notification notification(event.category, event.id, data);
        device.doAccept(notification);
        break;
    }
    case DeviceEvent::Kind::Report:
        device.doAcceptReport(event.bytes);
        break;
    case DeviceEvent::Kind::AsyncData:
        device.doAcceptAsyncData(data);
        break;
    case DeviceEvent::Kind::ConfigurationChange:
        return device.doOnConfigurationChange(event.bytes);
    case DeviceEvent::Kind::ConnectionLost:
        return device.doOnConnectionLost();
    }
    return data.getStatus();
}

} // namespace

void Uplink::add(Connection& connection)
{
    const CriticalSection::Lock lock(lock_);
    connections_.push_back(&connection);
}

void Uplink::remove(Connection& connection)
{
    const CriticalSection::Lock lock(lock_);
    std::erase(connections_, &connection);
}

ConnectionState Uplink::getConnectionState(const std::string& name)
{
    const CriticalSection::Lock lock(lock_);
    ConnectionState state;
    for (Connection* connection : connections_) {
        if (connection->getName() == name) {
            state.open |= connection->isOpen();
            state.holders += connection->countHolders();
        }
    }
    return state;
}

bool Uplink::reply(const std::weak_ptr<Device>& device, const std::string& bytes, Milliseconds limit)
{
    return courier_.run(
        [device, bytes] {
            if (const std::shared_ptr<Device> alive = device.lock())
                callUp(*alive, {DeviceEvent::Kind::Data, bytes});
        },
        limit);
}

void Uplink::post(const DeviceEvent& event, std::uint32_t times)
{
    const CriticalSection::Lock lock(lock_);
    queue_.push_back({event, times});
    if (pumping_)
        return;

    pumping_ = courier_.post([this] { pump(); });
    if (!pumping_) {
        queue_.clear();
        lastStatus_ = ERROR_NOT_READY;
    }
}

Status Uplink::drain(Milliseconds limit)
{
    const CriticalSection::Lock lock(lock_);
    return waitUntil(drained_, lock_, limit, [&] { return !pumping_; }) ? lastStatus_ : ERROR_TIMEOUT;
}

void Uplink::pump()
{
    Status status = ERROR_SUCCESS;
    while (const std::optional<Posting> posting = takeNext(status)) {
        for (std::uint32_t sent = 0; sent != posting->times; ++sent) {
            const std::shared_ptr<Device> listener = findListener();
            status = listener ? statusOf([&] { return callUp(*listener, posting->event); }) : ERROR_NOT_READY;
            if (!listener)
                break;
        }
    }
}

std::optional<Uplink::Posting> Uplink::takeNext(Status lastStatus)
{
    const CriticalSection::Lock lock(lock_);
    if (queue_.empty()) {
        pumping_ = false;
        lastStatus_ = lastStatus;
        drained_.wakeAll();
        return std::nullopt;
    }

    Posting next = std::move(queue_.front());
    queue_.pop_front();
    return next;
}

std::shared_ptr<Device> Uplink::findListener()
{
    const CriticalSection::Lock lock(lock_);
    for (Connection* connection : connections_) {
        if (std::shared_ptr<Device> device = connection->getListener())
            return device;
    }
    return nullptr;
}

} // namespace tavdex::simulator
