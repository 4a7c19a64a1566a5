#include "foundation/log/FunctionTrace.h"

#include "foundation/errors/Exception.h"
#include "foundation/log/BasicLogger.h"

namespace tavdex {

FunctionTrace::FunctionTrace(BasicLogger& logger, const LoggerComponent& component, std::string name,
                             std::uint32_t level, bool check)
    : component_(component), enabled_(check && logger.isEnabled(component, level)), logger_(logger), level_(level)
{
    if (!enabled_)
        return;
    name_ = std::move(name);
    logger_.log(component_, level_, "+" + name_);
    logger_.enterFunction();
}

FunctionTrace::~FunctionTrace()
{
    if (!enabled_)
        return;
    ignoreFailure([&] {
        logger_.leaveFunction();
        logger_.log(component_, level_, "-" + name_ + (result_.empty() ? "" : " rc=" + result_));
    });
}

void FunctionTrace::log(const std::string& text)
{
    if (logger_.isEnabled(component_, level::Detail))
        logger_.log(component_, level_, name_ + text);
}

} // namespace tavdex
