#pragma once

#include "foundation/log/LoggerComponent.h"

namespace tavdex {

class BasicLogger;

/// Brackets one call in the log with "+name" and "-name rc=result", and indents the thread's lines in between. Whether
/// it writes is decided once, at its start. Belongs to the thread that made it.
///
/// Most code uses it through `TracedCall`, which composes no text while the log is off.
class FunctionTrace : NonCopyable
{
public:
    /// Without `check`, the trace is disabled whatever the switches say.
    FunctionTrace(BasicLogger& logger, const LoggerComponent& component, std::string name, std::uint32_t level,
                  bool check);
    ~FunctionTrace();

    bool isEnabled() const { return enabled_; }
    void setResult(std::int32_t number) { result_ = std::to_string(number); }
    void setResult(std::string text) { result_ = std::move(text); }
    /// Writes the name and then `text`, when detail is switched on.
    void log(const std::string& text);

private:
    std::string name_;
    const LoggerComponent& component_;
    std::string result_;
    bool enabled_;
    BasicLogger& logger_;
    std::uint32_t level_;
};

} // namespace tavdex
