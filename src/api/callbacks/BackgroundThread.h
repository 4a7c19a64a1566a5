#pragma once

#include "foundation/sync/Thread.h"

#include <functional>

namespace tavdex {

/// How often the report managers' threads look for devices that were stored meanwhile.
inline constexpr Milliseconds kRegistrationInterval = 15'000;

/// A thread that works in passes, with pauses between them, until it is stopped or the tear-down begins.
///
/// It is started at most once. Declare it after the members that its body uses.
class BackgroundThread : private Runnable, NonCopyable
{
public:
    explicit BackgroundThread(std::function<void()> body) : body_(std::move(body)) {}
    ~BackgroundThread() override;

    void start() { thread_.start(); }
    /// Ends a pause at once. A pass that is under way runs to its end.
    void requestStop();
    /// Requests the stop and waits for the thread's end. Never inside a callback: the thread may be waiting for that.
    void stop();
    /// Also when it was never started.
    bool hasEnded() { return thread_.wait(0); }

    // For the body, which returns when one of them answers false.

    /// Runs `pass` under a `ServiceScope`. It must not pause, since the tear-down waits for it.
    bool runPass(const std::function<void()>& pass) const;
    bool pause(Milliseconds duration);
    /// A whole body: a pass at once, and another after each pause. One that fails is logged under `name`.
    void repeat(const char* name, Milliseconds interval, const std::function<void()>& pass);

private:
    Status run() override;

    std::function<void()> body_;
    std::atomic<bool> stopping_ = false;
    Event wake_{true, false};
    Thread thread_{*this};
};

/// Runs a step of background work, whose failure has no caller to go to, and logs that under `name`.
void logFailureOf(const char* name, const std::function<void()>& step) noexcept;

} // namespace tavdex
