#pragma once

#include "foundation/sync/CriticalSection.h"

#include <atomic>

namespace tavdex {

/// A recursive lock that is held across clients' callbacks and waits for a device.
///
/// The library takes these in one order, but a callback runs under some of them and may call any export. So a thread
/// inside a callback gives way instead of hanging its process: at once when its wait closes a circle of these locks
/// (also one that runs through a thread that waits for another's end), and after `kPatience` otherwise, since the
/// circle may also run through a plug-in. Other threads wait without limit.
///
/// Waiters queue in the order in which they come, and sleep. A release wakes the first alone, which a thread that runs
/// may still overtake: then it sleeps again, still first. A waiting callback also wakes when another thread closes a
/// circle around it, and when its patience is over.
///
/// Taking a free lock, and releasing one that nobody waits for, makes no system call.
class OperationLock : NonCopyable
{
public:
    using Lock = ScopedLock<OperationLock>;

    /// Marks the calling thread as waiting for something that a device sends. That wait runs through a plug-in, where
    /// no lock sees it.
    class DeviceWait : NonCopyable
    {
    public:
        explicit DeviceWait(DeviceHandle device);
        ~DeviceWait();

    private:
        DeviceHandle outer_;
    };

    /// Marks the calling thread as waiting for the end of another, such as the worker of an exchange. A callback on
    /// that thread which waits for a lock of this one then closes a circle.
    class ThreadWait : NonCopyable
    {
    public:
        explicit ThreadWait(DWORD thread);
        ~ThreadWait();
    };

    static constexpr Milliseconds kPatience = 10'000;

    /// Gives way with a `Win32Exception` of ERROR_POSSIBLE_DEADLOCK: take the lock before changing anything.
    void enter();
    /// Gives way by answering false. A thread that brings an event names its `sender`: a `DeviceWait` for that device
    /// then counts as a wait for this thread.
    [[nodiscard]] bool enterOrGiveWay(DeviceHandle sender = 0);
    /// Does not wait at all.
    [[nodiscard]] bool tryEnter();
    void leave();

private:
    /// Who waits for what, in the whole process.
    class Waits;

    bool waitToEnter(DeviceHandle sender);
    DWORD owner() const { return static_cast<DWORD>(state_); }

    /// The owning thread in the low half, the number of waiters in the high one.
    std::atomic<std::uint64_t> state_ = 0;
    std::uint32_t depth_ = 0;
};

} // namespace tavdex
