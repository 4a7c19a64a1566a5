#pragma once

#include "foundation/Types.h"
#include "foundation/sync/CriticalSection.h"

#include <atomic>
#include <functional>
#include <list>
#include <string>

namespace tavdex::test {

/// Counts the calls that any thread makes into the library, and knows those under way, so that a stall or a hang can be
/// told by name.
class Calls : NonCopyable
{
public:
    /// Prints the call if it took so long that it must have sat out a time-out.
    Status make(const char* name, DeviceHandle handle, const std::function<Status()>& call);

    /// Waits until `done`. When no call has returned for a minute, prints those under way and ends the process: the
    /// threads of a hang cannot be joined.
    void watchUntil(const std::function<bool()>& done);

    std::size_t count() const { return count_; }
    std::string summary() const;

private:
    struct Call
    {
        DWORD thread;
        const char* name;
        DeviceHandle handle;
        Milliseconds start;
    };

    void printUnderWay() const;

    Guarded<std::list<Call>> underWay_;
    std::atomic<std::size_t> count_ = 0;
    std::atomic<std::size_t> succeeded_ = 0;
    std::atomic<std::size_t> gaveWay_ = 0;
    std::atomic<std::size_t> stalled_ = 0;
};

} // namespace tavdex::test
