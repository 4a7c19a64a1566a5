#pragma once

// How the library logs. A statement lists the pieces of its text (see `StringBuilder`):
//
//     logDetail("Hid::doAccept() handle=", getHandle(), " data=", HexBytes{data.bytes()});
//
// While its level is off it composes nothing, allocates nothing and makes no system call. It never throws.

#include "foundation/errors/Exception.h"
#include "foundation/log/FunctionTrace.h"
#include "foundation/text/StringBuilder.h"

#include <optional>

namespace tavdex {

bool isLogged(std::uint32_t level, const LoggerComponent& component = component::Server) noexcept;

/// Writes a line to the process's log, if there is one, without asking any switch.
void writeLog(const LoggerComponent& component, std::uint32_t level, const std::string& text);

template <class... Pieces>
void logTo(const LoggerComponent& component, std::uint32_t level, const Pieces&... pieces) noexcept
{
    if (level == level::Error || isLogged(level, component))
        ignoreFailure([&] { writeLog(component, level, compose(pieces...)); });
}

template <class... Pieces>
void logDetail(const Pieces&... pieces) noexcept
{
    logTo(component::Server, level::Detail, pieces...);
}

/// Written whenever a logger exists.
template <class... Pieces>
void logError(const Pieces&... pieces) noexcept
{
    logTo(component::Server, level::Error, pieces...);
}

/// For the few traces that have a level of their own.
struct AtLevel
{
    std::uint32_t level;
};

/// The `FunctionTrace` of one call of the library:
///
///     TracedCall trace("CacheTask::doExecute() handle=", handle);
///     return trace.result(run());
class TracedCall : NonCopyable
{
public:
    template <class... Pieces>
    explicit TracedCall(const Pieces&... pieces) noexcept : TracedCall(AtLevel{level::Trace}, pieces...)
    {}

    template <class... Pieces>
    explicit TracedCall(AtLevel at, const Pieces&... pieces) noexcept : level_(at.level)
    {
        if (isLogged(level_))
            ignoreFailure([&] { begin(compose(pieces...)); });
    }

    bool isEnabled() const { return trace_.has_value(); }

    /// Shows the status in the exit line, and answers it.
    Status result(Status status) noexcept
    {
        setResultText(static_cast<std::int32_t>(status));
        return status;
    }

    /// The same, with labeled outputs after the status.
    template <class... Pieces>
    Status result(Status status, const Pieces&... pieces) noexcept
    {
        setResultText(status, pieces...);
        return status;
    }

    template <class... Pieces>
    void setResultText(const Pieces&... pieces) noexcept
    {
        if (trace_)
            ignoreFailure([&] { trace_->setResult(compose(pieces...)); });
    }

    /// A detail line. While the call is traced, it begins with the call's text.
    template <class... Pieces>
    void log(const Pieces&... pieces) noexcept
    {
        if (isLogged(level::Detail))
            ignoreFailure([&] { writeDetail(compose(pieces...)); });
    }

private:
    void begin(std::string text);
    void writeDetail(const std::string& text);

    std::uint32_t level_;
    std::optional<FunctionTrace> trace_;
};

} // namespace tavdex
