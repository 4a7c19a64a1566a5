#pragma once

#include "foundation/sync/Event.h"

#include <optional>

namespace tavdex {

/// The body of a thread. Its result becomes the exit code.
class Runnable
{
public:
    virtual ~Runnable() = default;
    virtual Status run() = 0;
};

class RunnableFunction : public Runnable
{
public:
    RunnableFunction(Status (*function)(void*), void* argument) : function_(function), argument_(argument) {}

    Status run() override { return function_(argument_); }

private:
    Status (*function_)(void*);
    void* argument_;
};

template <class T>
class RunnableMethod : public Runnable
{
public:
    RunnableMethod(T* object, Status (T::*method)()) : object_(object), method_(method) {}

    Status run() override { return (object_->*method_)(); }

private:
    T* object_;
    Status (T::*method_)();
};

/// A thread that is started once and runs one `Runnable`, which must outlive it. An exception that leaves the body ends
/// the thread with a failure code.
class Thread : NonCopyable
{
public:
    explicit Thread(Runnable& runnable) : runnable_(runnable) {}
    /// Waits for the thread's end without limit.
    virtual ~Thread();

    /// Returns once the thread runs.
    void start();
    /// Returns once the thread has ended. A callback on it that waits for a lock of the calling thread gives way at
    /// once.
    void startAndWait();
    /// True when the thread has ended within the time, or was never started.
    bool wait(Milliseconds limit);
    /// False while the thread runs, and for an exit code of STILL_ACTIVE. `code` is stored either way.
    bool getExitCode(Status& code) const;

private:
    void create(const char* failureMessage);
    static unsigned __stdcall entry(void* self);

    Runnable& runnable_;
    std::optional<Event> started_;
    UniqueHandle handle_;
};

} // namespace tavdex
