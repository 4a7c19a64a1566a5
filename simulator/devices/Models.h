#pragma once

#include "simulator/control/Control.h"
#include "simulator/devices/Request.h"

#include <memory>

namespace tavdex::simulator {

/// What a device does about a request.
struct Reaction
{
    /// The body of its reply, or what it leaves in a visitor's data.
    std::optional<std::string> answer = {};
    /// What it then sends of its own accord.
    std::vector<DeviceEvent> events = {};
};

/// How a healthy device of one family behaves. It knows no threads: one caller at a time.
class Model
{
public:
    /// Of the family that the properties name.
    static std::unique_ptr<Model> make(const std::string& properties);

    virtual ~Model() = default;

    /// By default, a command is acknowledged and a client's own bytes are echoed.
    virtual Reaction react(const Request& request);
    /// What it sends when a person uses it.
    virtual std::vector<DeviceEvent> use() const { return {}; }
    /// Whether a block on the "print" connection is no print data, but what the library sends to end a canceled job.
    /// Any thread may ask.
    virtual bool isCancelFiller(Bytes /*block*/) const { return false; }

    virtual void setRecording(Recording /*recording*/) {}
    virtual std::vector<PrintJob> takeJobs() { return {}; }
};

} // namespace tavdex::simulator
