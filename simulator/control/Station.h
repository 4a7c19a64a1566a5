#pragma once

#include "simulator/control/Probe.h"
#include "simulator/devices/Models.h"
#include "simulator/transport/Uplink.h"

#include <atomic>

namespace tavdex::simulator {

/// What a transport gets back for a request.
struct Outcome
{
    Status status = ERROR_SUCCESS;
    std::optional<std::string> reply = {};
};

/// What stands at the far end of a connection, where a real transport has its hardware: a device's model, behind the
/// probe by which a test makes it misbehave. Any thread may call it.
class Station final : public DeviceControl
{
public:
    Station(const std::string& properties, Courier& courier);

    DeviceHandle getHandle() const { return handle_; }
    bool isPluggedIn() const { return pluggedIn_; }
    bool isCancelFiller(Bytes block) const { return model_->isCancelFiller(block); }
    Uplink& getUplink() { return uplink_; }

    Outcome serve(const Request& request, const Origin& origin);
    /// Asked each time the library borrows a connection of the station. By a rule for "lend NAME" the transport throws
    /// instead, or lends nothing: then false. The journal does not show it, since the device sees nothing of it.
    bool lends(const std::string& connectionName);

    ProbeControl& getProbe() override { return probe_; }
    std::string getProperties() override { return properties_.get(); }
    void setProperties(const std::string& properties) override { properties_.set(properties); }
    void setPluggedIn(bool pluggedIn) override { pluggedIn_ = pluggedIn; }
    void post(const DeviceEvent& event, std::uint32_t times) override { uplink_.post(event, times); }
    void use() override;
    Status drain() override { return uplink_.drain(kLongestWait); }
    std::vector<PrintJob> takeJobs() override;
    ConnectionState getConnectionState(const std::string& name) override { return uplink_.getConnectionState(name); }

private:
    Outcome askModel(const Request& request);
    Outcome hold(const Request& request, const Probe::Ruling& ruling, Milliseconds limit);

    const DeviceHandle handle_;
    Guarded<std::string> properties_;
    std::atomic<bool> pluggedIn_ = true;
    const std::unique_ptr<Model> model_;
    CriticalSection modelLock_;
    Probe probe_;
    Uplink uplink_;
};

} // namespace tavdex::simulator
