#include "foundation/sync/Thread.h"

#include "foundation/errors/Exception.h"
#include "foundation/sync/OperationLock.h"

#include <process.h>

namespace tavdex {
namespace {

/// What is committed at first. The stack grows up to the host program's default.
constexpr unsigned kInitialStackSize = 4096;

} // namespace

Thread::~Thread()
{
    wait(INFINITE);
}

void Thread::start()
{
    started_.emplace(true, false);
    create("Thread::start()");
    SetThreadPriority(handle_.get(), THREAD_PRIORITY_NORMAL);
    started_->wait(INFINITE);
}

void Thread::startAndWait()
{
    create("Thread::startAndWait()");
    const OperationLock::ThreadWait waiting(GetThreadId(handle_.get()));
    wait(INFINITE);
}

bool Thread::wait(Milliseconds limit)
{
    return !handle_ || WaitForSingleObject(handle_.get(), limit) == WAIT_OBJECT_0;
}

bool Thread::getExitCode(Status& code) const
{
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeThread(handle_.get(), &exitCode);
    code = exitCode;
    return exitCode != STILL_ACTIVE;
}

void Thread::create(const char* failureMessage)
{
    handle_.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, kInitialStackSize, entry, this, 0, nullptr)));
    if (!handle_)
        throwLastError(failureMessage, SourceLocation::none());
}

unsigned Thread::entry(void* self)
{
    Thread& thread = *static_cast<Thread*>(self);
    return statusOf([&] {
        if (thread.started_)
            thread.started_->set();
        return thread.runnable_.run();
    });
}

} // namespace tavdex
