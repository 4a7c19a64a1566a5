#pragma once

#include "simulator/control/Control.h"
#include "simulator/transport/Courier.h"

#include <optional>

namespace tavdex {
class Device;
}

namespace tavdex::simulator {

class Connection;

/// The way from one device up into the library, on the courier's threads.
///
/// The library may delete its `Device` at any time, also from inside the call. So that is held weakly, and strongly
/// only for the length of a call. No lock is held across a call: a client's callback may come down again.
class Uplink : NonCopyable
{
public:
    explicit Uplink(Courier& courier) : courier_(courier) {}

    /// A connection is listed for its whole life.
    void add(Connection& connection);
    void remove(Connection& connection);
    ConnectionState getConnectionState(const std::string& name);

    /// Hands a reply to the device that asked, ahead of any events. False when it was not taken within the time.
    bool reply(const std::weak_ptr<Device>& device, const std::string& bytes, Milliseconds limit);
    /// Queues an event for whichever device listens when its turn comes.
    void post(const DeviceEvent& event, std::uint32_t times);
    /// The status of the last event, once the queue is empty.
    Status drain(Milliseconds limit);

private:
    struct Posting
    {
        DeviceEvent event;
        std::uint32_t times;
    };

    void pump();
    std::optional<Posting> takeNext(Status lastStatus);
    std::shared_ptr<Device> findListener();

    Courier& courier_;
    CriticalSection lock_;
    Condition drained_;
    std::vector<Connection*> connections_;
    std::deque<Posting> queue_;
    bool pumping_ = false;
    Status lastStatus_ = ERROR_SUCCESS;
};

} // namespace tavdex::simulator
