#include "foundation/log/Log.h"

#include "foundation/log/Logger.h"

namespace tavdex {

bool isLogged(std::uint32_t level, const LoggerComponent& component) noexcept
{
    bool logged = false;
    ignoreFailure([&] { logged = Logger::isEnabled(component, level); });
    return logged;
}

void writeLog(const LoggerComponent& component, std::uint32_t level, const std::string& text)
{
    if (BasicLogger* logger = BasicLogger::findInstance())
        logger->log(component, level, text);
}

void TracedCall::begin(std::string text)
{
    trace_.emplace(BasicLogger::getInstance(), component::Server, std::move(text), level_, true);
}

void TracedCall::writeDetail(const std::string& text)
{
    if (trace_)
        trace_->log(text);
    else
        writeLog(component::Server, level_, text);
}

} // namespace tavdex
