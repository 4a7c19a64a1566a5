#pragma once

#include "foundation/sync/CriticalSection.h"
#include "foundation/system/Handles.h"

#include <deque>
#include <functional>
#include <vector>

namespace tavdex::simulator {

/// The transport's threads, on which it calls up into the library.
///
/// Such a call may end in a client's callback, and that may block, or start an exchange and wait for its reply. So no
/// errand ever waits behind another: when no thread is idle, one more starts.
class Courier : NonCopyable
{
public:
    using Errand = std::function<void()>;

    void start();
    /// Returns when all errands are done and all threads have ended.
    void stop();

    /// False while stopped.
    bool post(Errand errand);
    /// Also waits for the errand's end, and is false when the time runs out first.
    bool run(Errand errand, Milliseconds limit);

private:
    struct Job
    {
        Errand errand;
        bool done = false;
    };

    std::shared_ptr<Job> enqueue(Errand errand);
    static DWORD WINAPI work(void* self);
    std::shared_ptr<Job> exchangeJob(Job* finished);

    CriticalSection lock_;
    Condition posted_;
    Condition finished_;
    bool running_ = false;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::vector<UniqueHandle> threads_;
    std::size_t busyThreads_ = 0;
};

} // namespace tavdex::simulator
