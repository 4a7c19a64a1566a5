#pragma once

#include "foundation/Types.h"

#include <utility>

namespace tavdex {

/// Undoes a step when its scope ends, however it ends, unless dismissed before. The action must not throw.
template <class Action>
class ScopeExit : NonCopyable
{
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}

    ~ScopeExit()
    {
        if (armed_)
            action_();
    }

    void dismiss() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

} // namespace tavdex
