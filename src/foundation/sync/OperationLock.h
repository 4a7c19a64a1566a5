#pragma once

#include "foundation/sync/CriticalSection.h"

#include <atomic>

namespace tavdex {

/// A recursive lock that is held across clients' callbacks and waits for a device.
///
/// The library takes these in one order, but a callback runs under some of them and may call any export. So a thread
/// inside a callback gives way instead of hanging its process: at once when its wait closes a circle of these locks,
/// and after `kPatience` otherwise, since the circle may also run through a plug-in. Other threads wait without limit.
///
/// Taking a free lock makes no system call.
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
    bool waitToEnter(DeviceHandle sender);
    bool ownerWaitsFor(DWORD thread, DeviceHandle sender) const;

    /// The owning thread in the low half, the number of waiters in the high one.
    std::atomic<std::uint64_t> state_ = 0;
    std::uint32_t depth_ = 0;
    Condition released_;
};

} // namespace tavdex
