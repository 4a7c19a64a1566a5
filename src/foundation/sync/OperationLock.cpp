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
    /// Set by the release that woke it, until it has looked. Meanwhile no other release wakes another.
    bool woken = false;
    /// Set by the thread that closes a circle around this callback.
    bool mustGiveWay = false;
    Condition wake;
};

} // namespace

/// Who waits for what, in the whole process, under one lock. Taking a free lock and leaving one that nobody waits for
/// do without it.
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
            if (waiter->lock == &wanted)
                return waiter;
        }
        return nullptr;
    }

    /// After a wait of any kind has begun, or a lock has been taken ahead of a woken waiter: wakes each waiting
    /// callback around which that closed a circle.
    static void wakeCallbacksInCircles()
    {
        for (Waiter* waiter : forLocks) {
            if (waiter->inCallback && !waiter->mustGiveWay && closesCircle(*waiter)) {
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
            if (waiter->thread == thread)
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

    // A waiter may destroy this object as soon as it has taken it, which it does only after this lock is left.
    const CriticalSection::Lock lock(Waits::lock);
    state_ -= self;
    // Only the first waiter wakes, and only one at a time: a thread that runs may take the lock before it, and then
    // it sleeps again, still first.
    if (Waiter* const next = Waits::firstFor(*this); next && !next->woken) {
        next->woken = true;
        next->wake.wakeAll();
    }
}

bool OperationLock::waitToEnter(DeviceHandle sender)
{
    Waiter self(*this, sender);
    const Milliseconds start = self.inCallback ? Clock::now() : 0;

    const CriticalSection::Lock lock(Waits::lock);
    state_ += kOneWaiter;
    const ScopeExit stopWaiting([&] {
        state_ -= kOneWaiter;
        std::erase(Waits::forLocks, &self);
    });
    Waits::forLocks.push_back(&self);
    Waits::wakeCallbacksInCircles();

    while (!tryEnter()) {
        // Woken and overtaken: the thread that took the lock may be waiting itself, say for a device, and so close a
        // circle. Every other link of one forms as a wait begins.
        if (std::exchange(self.woken, false))
            Waits::wakeCallbacksInCircles();
        if (self.inCallback) {
            const Milliseconds waited = Clock::since(start);
            if (self.mustGiveWay || waited >= kPatience)
                return false;
            Clock::wait(self.wake, Waits::lock, kPatience - waited);
        } else {
            self.wake.wait(Waits::lock);
        }
    }
    return true;
}

} // namespace tavdex
