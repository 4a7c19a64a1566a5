#pragma once

#include "foundation/log/BasicLogger.h"
#include "foundation/registry/Settings.h"

namespace tavdex {

/// The process's logger: a `BasicLogger` whose switches are the values of the local section "Logger". `System` creates
/// it right after `Localize` and destroys it just before.
class Logger : public BasicLogger
{
public:
    static void createInstance();
    static void destroyInstance();

    static std::string getLogFileName();

    /// False without a logger, and while the local scope's key does not exist. Any thread may ask; having heard that
    /// the log or a level is off, it keeps to that for `kSwitchMaxAge` without a look at the registry.
    static bool isEnabled(const LoggerComponent& component, std::uint32_t level);

    void getValue(const std::string& name, std::uint32_t& value, std::uint32_t defaultValue) override;

private:
    static constexpr std::int64_t kNever = -1;

    Logger();

    bool isKnownOff() const;
    bool askSwitches(const LoggerComponent& component, std::uint32_t level);

    Settings settings_;
    std::atomic<std::int64_t> foundOffAt_ = kNever;
};

} // namespace tavdex
