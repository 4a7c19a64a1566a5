#include "simulator/control/Probe.h"

#include "foundation/errors/Exception.h"
#include "foundation/text/StringBuilder.h"
#include "simulator/WaitUntil.h"

#include <algorithm>
#include <stdexcept>

namespace tavdex::simulator {
namespace {

bool beginsWithWords(const std::string& line, const std::string& words)
{
    return line.starts_with(words) && (line.size() == words.size() || line[words.size()] == ' ');
}

/// Of a type that only the plug-in knows.
struct PluginFault
{
    Status code;
};

} // namespace

void throwFor(const Rule& rule, const std::string& what)
{
    switch (rule.thrown) {
    case Thrown::Win32Exception:
        break;
    case Thrown::StandardException:
        throw std::runtime_error(what);
    case Thrown::ForeignObject:
        throw PluginFault{rule.status};
    }
    throwWin32(what, rule.status);
}

Probe::Ruling Probe::receive(const Request& request, const Origin* origin)
{
    const CriticalSection::Lock lock(lock_);
    Ruling ruling{{}, releases_};
    if (!journaling_ && rules_.empty())
        return ruling;

    const std::string line = request.arguments.empty() ? request.name : request.name + ' ' + request.arguments;
    if (journaling_) {
        journal_.push_back({line,
                            {origin ? origin->name : "", std::string(asText(request.bytes)),
                             origin ? origin->properties.get() : "", request.timeout.value_or(0)}});
        changed_.wakeAll();
    }

    ruling.rule = takeRule(line, request.timeout.has_value());
    return ruling;
}

Rule Probe::consult(const std::string& line)
{
    const CriticalSection::Lock lock(lock_);
    return takeRule(line, false);
}

Rule Probe::takeRule(const std::string& line, bool awaitsReply)
{
    const auto rule = std::ranges::find_if(rules_, [&](const Rule& rule) {
        return rule.operation == kAnyExchange ? awaitsReply : beginsWithWords(line, rule.operation);
    });
    if (rule == rules_.end())
        return {};

    Rule taken = *rule;
    if (rule->times != kAlways && --rule->times == 0)
        rules_.erase(rule);
    return taken;
}

Status Probe::admit(const Request& request)
{
    const Ruling ruling = receive(request);
    if (ruling.rule.action == Rule::Action::Throw)
        throwFor(ruling.rule, compose("Probe::admit() ", request.name, " failed"));
    if (ruling.rule.action == Rule::Action::Hold && !waitForRelease(ruling, kLongestWait))
        return ERROR_TIMEOUT;
    return ruling.rule.status;
}

bool Probe::waitForRelease(const Ruling& ruling, Milliseconds limit)
{
    const CriticalSection::Lock lock(lock_);
    return waitUntil(changed_, lock_, limit, [&] { return releases_ != ruling.releases; });
}

void Probe::runOnRelease(const Ruling& ruling, std::function<void()> action)
{
    {
        const CriticalSection::Lock lock(lock_);
        if (releases_ == ruling.releases)
            return onRelease_.push_back(std::move(action));
    }
    action();
}

void Probe::setRecording(Recording recording)
{
    if (onRecording_)
        onRecording_(recording);
    const CriticalSection::Lock lock(lock_);
    journaling_ = recording == Recording::Everything;
}

Lines Probe::takeLines(std::size_t count)
{
    const CriticalSection::Lock lock(lock_);
    waitUntil(changed_, lock_, kLongestWait, [&] { return journal_.size() >= count; });

    Lines lines;
    for (Entry& entry : std::exchange(journal_, {}))
        lines.push_back(std::move(entry.line));
    return lines;
}

bool Probe::waitFor(const std::string& operation)
{
    const CriticalSection::Lock lock(lock_);
    return waitUntil(changed_, lock_, kLongestWait, [&] { return findLast(operation) != nullptr; });
}

Received Probe::getLast(const std::string& operation)
{
    const CriticalSection::Lock lock(lock_);
    const Entry* entry = findLast(operation);
    return entry ? entry->received : Received();
}

const Probe::Entry* Probe::findLast(const std::string& operation) const
{
    const auto found = std::find_if(journal_.rbegin(), journal_.rend(),
                                    [&](const Entry& entry) { return beginsWithWords(entry.line, operation); });
    return found != journal_.rend() ? &*found : nullptr;
}

void Probe::addRule(const Rule& rule)
{
    const CriticalSection::Lock lock(lock_);
    if (rule.times != 0)
        rules_.push_back(rule);
}

void Probe::clearRules()
{
    const CriticalSection::Lock lock(lock_);
    rules_.clear();
}

bool Probe::release()
{
    std::vector<std::function<void()>> actions;
    {
        const CriticalSection::Lock lock(lock_);
        ++releases_;
        actions.swap(onRelease_);
        changed_.wakeAll();
    }
    for (const auto& action : actions)
        action();
    return !actions.empty();
}

} // namespace tavdex::simulator
