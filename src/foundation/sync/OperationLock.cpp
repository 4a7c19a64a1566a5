#include "foundation/sync/OperationLock.h"

#include "foundation/ScopeExit.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/CallbackScope.h"
#include "foundation/system/Clock.h"

#include <map>
#include <utility>
#include <vector>

namespace tavdex {
namespace {

constexpr std::uint64_t kOneWaiter = std::uint64_t{1} << 32;

/// A thread that waits for a lock, on that thread's stack.
struct Waiter
{
    Waiter(const OperationLock& wanted, DeviceHandle bringing)
        : thread(GetCurrentThreadId()), lock(&wanted), sender(bringing), inCallback(CallbackScope::isActive())
    {}

    DWORD thread;
    const OperationLock* lock;
    DeviceHandle sender;
    bool inCallback;
    /// Set by the thread that hands it the lock.
    bool granted = false;
    /// Set by the thread that closes a circle around this callback.
    bool mustGiveWay = false;
    Condition wake;
};

} // namespace

/// All of it under one lock, which a thread takes only when it cannot go on without waiting.
class OperationLock::Waits
{
public:
    static inline CriticalSection lock;
    /// In the order in which they came.
    static inline std::vector<Waiter*> forLocks;
    /// By thread.
    static inline std::map<DWORD, DeviceHandle> forDevices;
    /// By thread: the thread whose end it awaits.
    static inline std::map<DWORD, DWORD> forThreads;

    static Waiter* firstFor(const OperationLock& wanted)
    {
        for (Waiter* waiter : forLocks) {
            if (waiter->lock == &wanted && !waiter->granted)
                return waiter;
        }
        return nullptr;
    }

    /// After a wait has begun: wakes each waiting callback around which it closed a circle.
    static void wakeCallbacksInCircles()
    {
        for (Waiter* waiter : forLocks) {
            if (waiter->inCallback && !waiter->granted && !waiter->mustGiveWay && closesCircle(*waiter)) {
                waiter->mustGiveWay = true;
                waiter->wake.wakeAll();
            }
        }
    }

private:
    /// Whether the waiter waits, through others, for itself, or for a thread that awaits the device it speaks for.
    static bool closesCircle(const Waiter& waiter)
    {
        DWORD thread = waiter.lock->owner();
        // Bounded, since the chain may end in a circle of other threads.
        for (std::size_t steps = forLocks.size() + forThreads.size() + 1; thread != 0 && steps > 0; --steps) {
            if (thread == waiter.thread || awaitsDevice(thread, waiter.sender))
                return true;
            thread = awaitedBy(thread);
        }
        return false;
    }

    /// The owner of the lock that the thread waits for, or the thread whose end it awaits; 0 for one that runs.
    static DWORD awaitedBy(DWORD thread)
    {
        for (const Waiter* waiter : forLocks) {
            if (waiter->thread == thread && !waiter->granted)
                return waiter->lock->owner();
        }
        const auto awaited = forThreads.find(thread);
        return awaited != forThreads.end() ? awaited->second : 0;
    }

    static bool awaitsDevice(DWORD thread, DeviceHandle device)
    {
        const auto wait = forDevices.find(thread);
        return device != 0 && wait != forDevices.end() && wait->second == device;
    }
};

OperationLock::DeviceWait::DeviceWait(DeviceHandle device)
{
    const CriticalSection::Lock lock(Waits::lock);
    outer_ = std::exchange(Waits::forDevices[GetCurrentThreadId()], device);
    Waits::wakeCallbacksInCircles();
}

OperationLock::DeviceWait::~DeviceWait()
{
    const CriticalSection::Lock lock(Waits::lock);
    if (outer_ != 0)
        Waits::forDevices[GetCurrentThreadId()] = outer_;
    else
        Waits::forDevices.erase(GetCurrentThreadId());
}

OperationLock::ThreadWait::ThreadWait(DWORD thread)
{
    const CriticalSection::Lock lock(Waits::lock);
    Waits::forThreads[GetCurrentThreadId()] = thread;
    Waits::wakeCallbacksInCircles();
}

OperationLock::ThreadWait::~ThreadWait()
{
    const CriticalSection::Lock lock(Waits::lock);
    Waits::forThreads.erase(GetCurrentThreadId());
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
    while (static_cast<DWORD>(seen) == 0 && !state_.compare_exchange_weak(seen, seen | self)) {
    }
    if (static_cast<DWORD>(seen) != 0 && static_cast<DWORD>(seen) != self)
        return false;
    ++depth_;
    return true;
}

void OperationLock::leave()
{
    if (--depth_ != 0)
        return;

    const DWORD self = GetCurrentThreadId();
    if (std::uint64_t withoutWaiters = self; state_.compare_exchange_strong(withoutWaiters, 0))
        return;

    // The next owner may destroy this object as soon as it runs, which it does only after this lock is left.
    const CriticalSection::Lock lock(Waits::lock);
    Waiter* const next = Waits::firstFor(*this);
    if (!next) {
        state_ -= self;
        return;
    }
    state_ += std::uint64_t{next->thread} - self - kOneWaiter;
    next->granted = true;
    next->wake.wakeAll();
    // Only a thread that awaits a device can, as an owner, close a circle that a waiter's own wait did not.
    if (Waits::forDevices.contains(next->thread))
        Waits::wakeCallbacksInCircles();
}

bool OperationLock::waitToEnter(DeviceHandle sender)
{
    Waiter self(*this, sender);
    const Milliseconds start = self.inCallback ? Clock::now() : 0;

    const CriticalSection::Lock lock(Waits::lock);
    state_ += kOneWaiter;
    if (tryEnter()) {
        state_ -= kOneWaiter;
        return true;
    }

    Waits::forLocks.push_back(&self);
    const ScopeExit stopWaiting([&] { std::erase(Waits::forLocks, &self); });
    Waits::wakeCallbacksInCircles();
    while (!self.granted) {
        if (!self.inCallback) {
            self.wake.wait(Waits::lock);
            continue;
        }
        const Milliseconds waited = Clock::since(start);
        if (self.mustGiveWay || waited >= kPatience) {
            state_ -= kOneWaiter;
            return false;
        }
        Clock::wait(self.wake, Waits::lock, kPatience - waited);
    }
    ++depth_;
    return true;
}

} // namespace tavdex
