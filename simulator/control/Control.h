#pragma once

// How tests and benchmarks watch and steer the simulator; tests/support/Simulator.h wraps it. A real plug-in has none
// of this. Any thread may call, also while the plug-in is not initialized: what is set here lasts until its DLL is
// freed.

#include "plugins/PluginExports.h"

#include <string>
#include <vector>

namespace tavdex::simulator {

using Lines = std::vector<std::string>;

/// As a number of times.
inline constexpr std::uint32_t kAlways = 0xFFFFFFFF;
/// As an operation: every request that awaits a reply.
inline constexpr char kAnyExchange[] = "*";

enum class Recording {
    Nothing,   ///< The start. A write costs next to nothing, and memory does not grow.
    Checksums, ///< Jobs without their data, and no journal.
    Everything,
};

/// What a plug-in built with the same compiler may throw: the library's own exception, which it links, a standard one,
/// or an object of a type of its own that the library cannot know.
enum class Thrown { Win32Exception, StandardException, ForeignObject };

/// What happens to the next requests whose journal line begins with the words of `operation`.
struct Rule
{
    enum class Action { Pass, Fail, Reject, Answer, AnswerRaw, Ignore, Hold, AnswerLate, Throw, SendFirst };

    std::string operation;
    Action action = Action::Pass;
    std::uint32_t times = 1;
    Status status = status::Success;
    std::string bytes = {};
    /// For `Throw`. A `Win32Exception` carries the status.
    Thrown thrown = Thrown::Win32Exception;
};

/// What a journal line leaves out.
struct Received
{
    std::string connection;
    std::string bytes;
    /// The device's property text, as it was when the library last asked for the connection.
    std::string properties;
    Milliseconds timeout = 0;
};

/// One call from the transport up into the library's device.
struct DeviceEvent
{
    enum class Kind { Data, Notification, Report, AsyncData, ConfigurationChange, ConnectionLost };

    Kind kind = Kind::Data;
    std::string bytes = {};
    std::uint32_t category = 0;
    std::uint32_t id = 0;
};

inline constexpr std::uint64_t kEmptyChecksum = 0xCBF29CE484222325;

/// FNV-1a. Pass the last result to go on.
inline std::uint64_t checksumOf(Bytes bytes, std::uint64_t checksum = kEmptyChecksum)
{
    for (const std::uint8_t byte : bytes)
        checksum = (checksum ^ byte) * 0x100000001B3;
    return checksum;
}

/// Begins with an accepted "startJob" or the first write, and lasts until the "print" connection closes.
struct PrintJob
{
    /// Counts from 1 on each printer; 0 without a "startJob".
    std::uint32_t id = 0;
    std::string data;
    std::uint64_t size = 0;
    std::uint64_t checksum = kEmptyChecksum;
    /// The "endJob" visitor came.
    bool ended = false;
    /// The print buffer was flushed, or the zeros of a cancel came.
    bool canceled = false;
    bool closed = false;
};

struct ConnectionState
{
    bool open = false;
    std::uint32_t holders = 0;
};

struct Counts
{
    // Calls since the DLL was loaded.
    int initialized = 0;
    int uninitialized = 0;
    int installed = 0;
    int uninstalled = 0;
    // What the library has not given back or closed. The visitors that it is known to keep are not among them.
    int connections = 0;
    int openConnections = 0;
    int visitors = 0;
    int commands = 0;
};

/// The journal and the rules of one device, or of a transport itself. A wait that is in vain ends after half a minute.
class ProbeControl
{
public:
    virtual void setRecording(Recording recording) = 0;
    /// The lines since the last call, once there are `count`.
    virtual Lines takeLines(std::size_t count) = 0;
    /// Whether a line of that operation is among those not yet taken, or comes.
    virtual bool waitFor(const std::string& operation) = 0;
    /// Of the latest such line among those not yet taken.
    virtual Received getLast(const std::string& operation) = 0;
    /// Each request goes by the oldest rule that fits it and is not used up.
    virtual void addRule(const Rule& rule) = 0;
    virtual void clearRules() = 0;
    /// Lets the requests go on that are held now, and posts the replies that are late. True when there was one of
    /// those.
    virtual bool release() = 0;

protected:
    ~ProbeControl() = default;
};

class DeviceControl
{
public:
    virtual ProbeControl& getProbe() = 0;
    /// What discovery reports.
    virtual std::string getProperties() = 0;
    virtual void setProperties(const std::string& properties) = 0;
    /// An unplugged device is not found, and all but a close answers ERROR_DEVICE_NOT_CONNECTED.
    virtual void setPluggedIn(bool pluggedIn) = 0;
    /// Events go up in order on a thread of the transport. The repeats end early when the library no longer listens.
    virtual void post(const DeviceEvent& event, std::uint32_t times) = 0;
    /// Posts what the device sends when a person uses it.
    virtual void use() = 0;
    /// Waits until the events have gone up. Answers the status that the library gave the last, or ERROR_NOT_READY when
    /// it had no connection open.
    virtual Status drain() = 0;
    /// Those since the last call. One that is not closed yet comes again.
    virtual std::vector<PrintJob> takeJobs() = 0;
    virtual ConnectionState getConnectionState(const std::string& name) = 0;

protected:
    ~DeviceControl() = default;
};

class TransportControl
{
public:
    virtual ProbeControl& getProbe() = 0;
    virtual std::vector<DeviceControl*> getDevices() = 0;
    /// Null when there is none.
    virtual DeviceControl* findDevice(DeviceHandle handle) = 0;
    /// One more device, with the "Handle" and of the family that the properties name.
    virtual DeviceControl& addDevice(const std::string& properties) = 0;

protected:
    ~TransportControl() = default;
};

/// Of the transports and the interpreters.
TAVDEX_PLUGIN_EXPORT void SimulatorGetCounts(Counts* counts);
/// Of the transports.
TAVDEX_PLUGIN_EXPORT TransportControl* SimulatorGetControl();
/// Of zqsm.dll: the latest requests since the last call.
TAVDEX_PLUGIN_EXPORT void SimulatorTakeRequests(Lines* requests);

} // namespace tavdex::simulator
