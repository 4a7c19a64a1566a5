#include "foundation/sync/OperationLock.h"

#include "foundation/ScopeExit.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/CallbackScope.h"
#include "foundation/system/Clock.h"

#include <map>

namespace tavdex {
namespace {

/// How often a waiting callback looks for a circle, which another thread may close after it began to wait.
constexpr Milliseconds kCircleCheckInterval = 10;

CriticalSection waitsLock;
std::map<DWORD, const OperationLock*> waits; // by thread

} // namespace

void OperationLock::enter()
{
    if (!enterOrGiveWay())
        throwWin32("OperationLock::enter() a callback gave way", ERROR_POSSIBLE_DEADLOCK);
}

bool OperationLock::enterOrGiveWay()
{
    return tryEnter() || waitToEnter();
}

bool OperationLock::tryEnter()
{
    const DWORD self = GetCurrentThreadId();
    DWORD owner = 0;
    if (!owner_.compare_exchange_strong(owner, self) && owner != self)
        return false;
    ++depth_;
    return true;
}

void OperationLock::leave()
{
    if (--depth_ != 0)
        return;
    owner_ = 0;
    if (waiters_ != 0) {
        const CriticalSection::Lock lock(waitsLock);
        released_.wakeAll();
    }
}

bool OperationLock::waitToEnter()
{
    const DWORD self = GetCurrentThreadId();
    const bool inCallback = CallbackScope::isActive();
    const Milliseconds start = Clock::now();

    const CriticalSection::Lock lock(waitsLock);
    waits[self] = this;
    ++waiters_;
    const ScopeExit stopWaiting([&] {
        --waiters_;
        waits.erase(self);
    });

    while (!tryEnter()) {
        if (inCallback && (ownerWaitsFor(self) || Clock::since(start) >= kPatience))
            return false;
        released_.wait(waitsLock, inCallback ? kCircleCheckInterval : INFINITE);
    }
    return true;
}

bool OperationLock::ownerWaitsFor(DWORD thread) const
{
    const OperationLock* lock = this;
    // Bounded, since the chain may end in a circle of other threads.
    for (std::size_t steps = waits.size(); steps > 0; --steps) {
        const DWORD owner = lock->owner_;
        if (owner == thread)
            return true;
        const auto wait = waits.find(owner);
        if (wait == waits.end())
            return false;
        lock = wait->second;
    }
    return false;
}

} // namespace tavdex
