#pragma once

#include "foundation/sync/CriticalSection.h"
#include "simulator/control/Control.h"
#include "simulator/devices/Request.h"

#include <functional>

namespace tavdex::simulator {

/// Only a test that has gone wrong waits this long.
inline constexpr Milliseconds kLongestWait = 30'000;

/// The connection that a request came by.
struct Origin
{
    std::string name;
    Guarded<std::string> properties;
};

/// Throws what a rule of the action `Throw` says, on the calling thread. `what` names the call that failed.
[[noreturn]] void throwFor(const Rule& rule, const std::string& what);

/// Sees each request first: writes it into the journal, and says which rule it goes by.
class Probe final : public ProbeControl
{
public:
    struct Ruling
    {
        Rule rule;
        /// The number of releases before the request came.
        std::uint32_t releases;
    };

    explicit Probe(std::function<void(Recording)> onRecording = {}) : onRecording_(std::move(onRecording)) {}

    Ruling receive(const Request& request, const Origin* origin = nullptr);
    /// For a request that has no reply: receives it, holds it if a rule says so, and answers the rule's status.
    Status admit(const Request& request);
    /// For a call that the device does not see, and so the journal does not show: answers the rule that it goes by.
    Rule consult(const std::string& line);
    /// False when the time ran out first.
    bool waitForRelease(const Ruling& ruling, Milliseconds limit);
    /// At once when that release has been already.
    void runOnRelease(const Ruling& ruling, std::function<void()> action);

    void setRecording(Recording recording) override;
    Lines takeLines(std::size_t count) override;
    bool waitFor(const std::string& operation) override;
    Received getLast(const std::string& operation) override;
    void addRule(const Rule& rule) override;
    void clearRules() override;
    bool release() override;

private:
    struct Entry
    {
        std::string line;
        Received received;
    };

    const Entry* findLast(const std::string& operation) const;
    /// Uses up one time of the oldest rule that fits. The caller holds the lock.
    Rule takeRule(const std::string& line, bool awaitsReply);

    std::function<void(Recording)> onRecording_;
    CriticalSection lock_;
    Condition changed_;
    bool journaling_ = false;
    std::vector<Entry> journal_;
    std::vector<Rule> rules_;
    std::uint32_t releases_ = 0;
    std::vector<std::function<void()>> onRelease_;
};

} // namespace tavdex::simulator
