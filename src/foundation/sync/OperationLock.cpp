#include "foundation/sync/OperationLock.h"

#include "foundation/ScopeExit.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/CallbackScope.h"
#include "foundation/system/Clock.h"

#include <map>
#include <utility>

namespace tavdex {
namespace {

/// How often a waiting callback looks for a circle, which another thread may close after it began to wait.
constexpr Milliseconds kCircleCheckInterval = 10;

constexpr std::uint64_t kOneWaiter = std::uint64_t{1} << 32;

DWORD ownerOf(std::uint64_t state)
{
    return static_cast<DWORD>(state);
}

CriticalSection waitsLock;
std::map<DWORD, const OperationLock*> waits; // by thread
std::map<DWORD, DeviceHandle> deviceWaits;   // the same

bool waitsForDevice(DWORD thread, DeviceHandle device)
{
    const auto wait = deviceWaits.find(thread);
    return wait != deviceWaits.end() && wait->second == device;
}

} // namespace

OperationLock::DeviceWait::DeviceWait(DeviceHandle device)
{
    const CriticalSection::Lock lock(waitsLock);
    outer_ = std::exchange(deviceWaits[GetCurrentThreadId()], device);
}

OperationLock::DeviceWait::~DeviceWait()
{
    const CriticalSection::Lock lock(waitsLock);
    if (outer_ != 0)
        deviceWaits[GetCurrentThreadId()] = outer_;
    else
        deviceWaits.erase(GetCurrentThreadId());
}

void OperationLock::enter()
{
    if (!enterOrGiveWay())
        throwWin32("OperationLock::enter() a callback gave way", ERROR_POSSIBLE_DEADLOCK);
}

bool OperationLock::enterOrGiveWay(DeviceHandle sender)
{
    return tryEnter() || waitToEnter(sender);
}

bool OperationLock::tryEnter()
{
    const DWORD self = GetCurrentThreadId();
    std::uint64_t seen = state_;
    while (ownerOf(seen) == 0 && !state_.compare_exchange_weak(seen, seen | self)) {
    }
    if (ownerOf(seen) != 0 && ownerOf(seen) != self)
        return false;
    ++depth_;
    return true;
}

void OperationLock::leave()
{
    if (--depth_ != 0)
        return;

    // Giving up the ownership is the last touch of this object: its next owner may destroy it.
    const DWORD self = GetCurrentThreadId();
    if (std::uint64_t withoutWaiters = self; state_.compare_exchange_strong(withoutWaiters, 0))
        return;
    const CriticalSection::Lock lock(waitsLock);
    released_.wakeAll();
    state_ -= self;
}

bool OperationLock::waitToEnter(DeviceHandle sender)
{
    const DWORD self = GetCurrentThreadId();
    const bool inCallback = CallbackScope::isActive();
    const Milliseconds start = Clock::now();

    const CriticalSection::Lock lock(waitsLock);
    waits[self] = this;
    state_ += kOneWaiter;
    const ScopeExit stopWaiting([&] {
        state_ -= kOneWaiter;
        waits.erase(self);
    });

    while (!tryEnter()) {
        if (inCallback && (ownerWaitsFor(self, sender) || Clock::since(start) >= kPatience))
            return false;
        released_.wait(waitsLock, inCallback ? kCircleCheckInterval : INFINITE);
    }
    return true;
}

bool OperationLock::ownerWaitsFor(DWORD thread, DeviceHandle sender) const
{
    const OperationLock* lock = this;
    // Bounded, since the chain may end in a circle of other threads.
    for (std::size_t steps = waits.size(); steps > 0; --steps) {
        const DWORD owner = ownerOf(lock->state_);
        if (owner == thread || waitsForDevice(owner, sender))
            return true;
        const auto wait = waits.find(owner);
        if (wait == waits.end())
            return false;
        lock = wait->second;
    }
    return false;
}

} // namespace tavdex
