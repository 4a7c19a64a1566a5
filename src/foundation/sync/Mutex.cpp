#include "foundation/sync/Mutex.h"

#include "foundation/errors/Exception.h"
#include "foundation/system/Security.h"

#include <optional>

namespace tavdex {
namespace {

constexpr char kGlobalNamespace[] = "Global\\";

} // namespace

Mutex::Mutex(bool initialOwner, std::string name, bool withEveryone) : name_(std::move(name))
{
    createMutex(initialOwner, withEveryone);
}

void Mutex::createMutex(bool initialOwner, bool withEveryone)
{
    std::optional<SecurityEveryone> everyone;
    SECURITY_ATTRIBUTES* security = withEveryone ? everyone.emplace(false).getSecurityAttributes() : nullptr;
    const std::string systemName = kGlobalNamespace + name_;
    handle_.reset(CreateMutexA(security, initialOwner, name_.empty() ? nullptr : systemName.c_str()));
    if (!handle_)
        throwLastError("Mutex::createMutex() CreateMutex failed");

    // The system grants the initial hold only to the call that made the mutex.
    if (initialOwner && GetLastError() != ERROR_ALREADY_EXISTS) {
        owner_ = GetCurrentThreadId();
        count_ = 1;
    }
}

bool Mutex::acquire(Milliseconds limit)
{
    if (limit == 0)
        return false;

    const DWORD result = WaitForSingleObject(handle_.get(), limit);
    if (result == WAIT_FAILED)
        throwLastError("Mutex::acquire() WaitForSingleObject failed");
    if (result == WAIT_TIMEOUT)
        return false;

    // The holds of a thread that ended died with it, also when it was another process that heard of that.
    const DWORD self = GetCurrentThreadId();
    count_ = result == WAIT_OBJECT_0 && owner_ == self ? count_ + 1 : 1;
    owner_ = self;
    return true;
}

void Mutex::release()
{
    while (releaseOnce()) {
    }
}

bool Mutex::releaseOnce()
{
    if (owner_ != GetCurrentThreadId())
        return false;
    if (--count_ == 0)
        owner_ = 0;
    if (!ReleaseMutex(handle_.get()))
        throwLastError("Mutex::release() ReleaseMutex failed");
    return true;
}

InterProcessLock::InterProcessLock(Mutex& mutex) : mutex_(mutex)
{
    if (mutex_.name_.empty())
        throwWin32("InterProcessLock has no name", ERROR_SUCCESS);
    mutex_.acquire(INFINITE);
}

InterProcessLock::~InterProcessLock()
{
    ignoreFailure([&] { mutex_.releaseOnce(); });
}

} // namespace tavdex
