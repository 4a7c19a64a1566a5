#pragma once

#include "foundation/sync/CriticalSection.h"

#include <atomic>

namespace tavdex {

/// A scan runs from the moment "HScanGo" goes out, but the state follows only once its reply has come and the starting
/// thread has woken up. A transport with several threads may deliver the end of the scan, such as a paper jam, at any
/// point in between, even ahead of that reply. This keeps such an end for the start.
///
///     None --begin--> Starting --an end--> Ended
///       ^                 |                  |
///       '-----finish------+------finish------'
class ScanStart
{
public:
    /// The starting thread, before it sends the command.
    void begin() { phase_ = Phase::Starting; }
    /// The starting thread, at its end. True when the scan has ended already.
    bool finish() { return phase_.exchange(Phase::None) == Phase::Ended; }

    /// Hands a block that came in the Open state to `observers`, among which the start's exchange may be waiting, and
    /// keeps the end of the scan that it brings; the start's own reply brings none. True for an end that no start under
    /// way has kept: the scan may have begun already.
    template <class Observers>
    bool pass(bool endsScan, Observers&& observers)
    {
        // One block at a time, so that a reply is told apart from a block that another thread delivers meanwhile.
        const CriticalSection::Lock lock(deliveries_);
        replyTaken_ = false;
        observers();
        return endsScan && !replyTaken_ && !noteEnd();
    }

    /// For the start's exchange, when it takes its reply inside `pass`.
    void noteReply() { replyTaken_ = true; }

    /// True for the first end while a start is under way.
    bool noteEnd()
    {
        Phase starting = Phase::Starting;
        return phase_.compare_exchange_strong(starting, Phase::Ended);
    }

private:
    enum class Phase { None, Starting, Ended };

    std::atomic<Phase> phase_ = Phase::None;
    CriticalSection deliveries_;
    /// Under that lock.
    bool replyTaken_ = false;
};

} // namespace tavdex
