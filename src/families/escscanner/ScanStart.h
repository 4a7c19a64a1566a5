#pragma once

#include <atomic>

namespace tavdex {

/// A scan runs from the scanner's reply on, but the state follows only when the starting thread has woken up. This
/// keeps an end of the scan that a transport's thread meets in between, such as a paper jam. Any thread may call it.
class ScanStart
{
public:
    void noteReply() { change(Phase::None, Phase::Answered); }
    /// True for the first end between a reply and the `finish` of its start.
    bool noteEndOfScan() { return change(Phase::Answered, Phase::Ended); }
    /// True when the scan has ended already.
    bool finish() { return phase_.exchange(Phase::None) == Phase::Ended; }

private:
    enum class Phase { None, Answered, Ended };

    bool change(Phase from, Phase to) { return phase_.compare_exchange_strong(from, to); }

    std::atomic<Phase> phase_ = Phase::None;
};

} // namespace tavdex
