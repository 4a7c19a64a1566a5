#include "simulator/transport/Courier.h"

#include "foundation/errors/Exception.h"
#include "simulator/WaitUntil.h"

namespace tavdex::simulator {

void Courier::start()
{
    const CriticalSection::Lock lock(lock_);
    running_ = true;
}

void Courier::stop()
{
    std::vector<UniqueHandle> threads;
    {
        const CriticalSection::Lock lock(lock_);
        running_ = false;
        threads.swap(threads_);
        posted_.wakeAll();
    }
    for (const UniqueHandle& thread : threads)
        WaitForSingleObject(thread.get(), INFINITE);
}

bool Courier::post(Errand errand)
{
    return enqueue(std::move(errand)) != nullptr;
}

bool Courier::run(Errand errand, Milliseconds limit)
{
    const std::shared_ptr<Job> job = enqueue(std::move(errand));
    const CriticalSection::Lock lock(lock_);
    return job && waitUntil(finished_, lock_, limit, [&] { return job->done; });
}

std::shared_ptr<Courier::Job> Courier::enqueue(Errand errand)
{
    const CriticalSection::Lock lock(lock_);
    if (!running_)
        return nullptr;

    if (busyThreads_ + jobs_.size() >= threads_.size()) {
        threads_.reserve(threads_.size() + 1);
        UniqueHandle thread(CreateThread(nullptr, 0, work, this, 0, nullptr));
        if (!thread)
            return nullptr;
        threads_.push_back(std::move(thread));
    }
    posted_.wakeAll();
    return jobs_.emplace_back(std::make_shared<Job>(Job{std::move(errand)}));
}

DWORD Courier::work(void* self)
{
    std::shared_ptr<Job> job;
    while ((job = static_cast<Courier*>(self)->exchangeJob(job.get())))
        ignoreFailure(std::exchange(job->errand, {}));
    return 0;
}

/// Ends one job and waits for the next, null at the stop. It is one step, so that whoever waited for the first finds
/// the thread idle.
std::shared_ptr<Courier::Job> Courier::exchangeJob(Job* finished)
{
    const CriticalSection::Lock lock(lock_);
    if (finished) {
        finished->done = true;
        --busyThreads_;
        finished_.wakeAll();
    }

    while (jobs_.empty() && running_)
        posted_.wait(lock_);
    if (jobs_.empty())
        return nullptr;

    std::shared_ptr<Job> next = std::move(jobs_.front());
    jobs_.pop_front();
    ++busyThreads_;
    return next;
}

} // namespace tavdex::simulator
