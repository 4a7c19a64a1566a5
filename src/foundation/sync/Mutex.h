#pragma once

#include "foundation/Types.h"
#include "foundation/system/Handles.h"

#include <atomic>
#include <string>

namespace tavdex {

/// A recursive system mutex that processes share by its name. One whose owner ended without releasing it counts as
/// taken.
///
/// A named one lives in the namespace of the whole computer: the spooler runs in session 0 and clients in sessions of
/// their own, and all of them must take turns. Its name is given without the "Global\" that the system sees.
class Mutex : NonCopyable
{
public:
    Mutex(bool initialOwner, std::string name, bool withEveryone);

    /// False when the time ran out; a limit of 0 does not even try.
    bool acquire(Milliseconds limit);
    /// Gives up every hold of the calling thread.
    void release();

private:
    friend class InterProcessLock;

    void createMutex(bool initialOwner, bool withEveryone);
    /// Gives up one hold of the calling thread; false when it has none.
    bool releaseOnce();

    UniqueHandle handle_;
    std::string name_;
    // Changed only by the thread that owns the system mutex.
    std::uint32_t count_ = 0;
    std::atomic<DWORD> owner_ = 0;
};

/// Holds a named mutex for its scope, waiting for it without limit. Guards on one mutex may nest.
class InterProcessLock : NonCopyable
{
public:
    explicit InterProcessLock(Mutex& mutex);
    ~InterProcessLock();

private:
    Mutex& mutex_;
};

} // namespace tavdex
