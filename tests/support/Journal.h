#pragma once

#include "foundation/sync/CriticalSection.h"
#include "foundation/text/StringBuilder.h"

#include <algorithm>
#include <vector>

namespace tavdex::test {

/// How long a test waits for something that is bound to happen. Only a failing test waits this long.
inline constexpr Milliseconds kLongEnough = 30'000;

/// What happened, as lines of text in order. Any thread writes, and the test waits and reads.
class Journal : NonCopyable
{
public:
    using Lines = std::vector<std::string>;

    template <class... Pieces>
    void add(const Pieces&... pieces)
    {
        std::string line = compose(pieces...);
        const CriticalSection::Lock lock(lock_);
        lines_.push_back(std::move(line));
        changed_.wakeAll();
    }

    /// The lines since the last `take`, once there are at least `count` or the wait has been in vain.
    Lines take(std::size_t count = 0)
    {
        const CriticalSection::Lock lock(lock_);
        waitUntil([&] { return lines_.size() >= count; });
        return std::exchange(lines_, {});
    }

    /// Whether that line is among those not yet taken, or comes.
    [[nodiscard]] bool waitFor(const std::string& line)
    {
        const CriticalSection::Lock lock(lock_);
        return waitUntil([&] { return std::ranges::find(lines_, line) != lines_.end(); });
    }

private:
    template <class Done>
    bool waitUntil(Done done)
    {
        const Milliseconds start = GetTickCount();
        while (!done() && GetTickCount() - start < kLongEnough)
            changed_.wait(lock_, kLongEnough);
        return done();
    }

    CriticalSection lock_;
    Condition changed_;
    Lines lines_;
};

} // namespace tavdex::test
