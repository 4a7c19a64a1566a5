#include "foundation/log/Logger.h"

#include "foundation/registry/Localize.h"
#include "foundation/system/Clock.h"
#include "foundation/system/Paths.h"

namespace tavdex {
namespace {

constexpr std::uint32_t kColumnWidth = 15;

std::atomic<Logger*> instance;

} // namespace

Logger::Logger() : BasicLogger(getLogFileName(), kColumnWidth) {}

void Logger::createInstance()
{
    if (instance)
        return;
    instance = new Logger;
    install(instance);
}

void Logger::destroyInstance()
{
    install(nullptr);
    delete instance.exchange(nullptr);
}

std::string Logger::getLogFileName()
{
    return getAllUsersProfileDirectory() + Localize::getInstance().getLocalId() + ".log";
}

void Logger::getValue(const std::string& name, std::uint32_t& value, std::uint32_t defaultValue)
{
    if (!settings_.getOrCreateLong("Logger", name, value, defaultValue, Scope::Local))
        value = 0;
}

bool Logger::isEnabled(const LoggerComponent& component, std::uint32_t level)
{
    Logger* logger = instance;
    if (!logger || isLoggingDisabled())
        return false;
    if ((level & level::Error) == 0 && (logger->isKnownOff() || logger->isKnownMasked(component, level)))
        return false;
    return logger->askSwitches(component, level);
}

bool Logger::isKnownOff() const
{
    const std::int64_t tick = foundOffAt_;
    return tick != kNever && Clock::since(static_cast<Milliseconds>(tick)) < kSwitchMaxAge;
}

bool Logger::askSwitches(const LoggerComponent& component, std::uint32_t level)
{
    if (!Settings().isValid()) {
        foundOffAt_ = Clock::now();
        return false;
    }

    const bool enabled = BasicLogger::isEnabled(component, level);
    const std::optional<Milliseconds> offAt = switchedOffAt();
    foundOffAt_ = offAt ? *offAt : kNever;
    return enabled;
}

} // namespace tavdex
