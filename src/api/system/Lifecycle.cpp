#include "api/system/Lifecycle.h"

#include "api/system/System.h"
#include "foundation/log/BasicLogger.h"
#include "foundation/log/Log.h"
#include "foundation/sync/CallbackScope.h"
#include "foundation/sync/OperationLock.h"

namespace tavdex {
namespace {

/// Whether the calling thread is in a callback of any kind. Some run on a thread that holds no scope itself, and works
/// for one that does.
bool isInsideLibrary()
{
    return ServiceScope::isHeld() || CallbackScope::isActive();
}

class InitializeLock
{
public:
    /// The tear-down holds this lock while it waits for the threads inside the library, so those must not wait for it
    /// in turn. They give way as soon as a tear-down has begun; until then, nobody holds the lock for long.
    void enter()
    {
        if (!isInsideLibrary())
            return lock_.enter();

        while (ServiceScope()) {
            if (lock_.tryEnter())
                return;
            SwitchToThread();
        }
        throwWin32("InitializeLock::enter() the tear-down waits for this thread", ERROR_POSSIBLE_DEADLOCK);
    }

    void leave() { lock_.leave(); }

private:
    OperationLock lock_;
};

InitializeLock initializeLock;
std::uint32_t initializeCount = 0; // under that lock

} // namespace

Status initializeLibrary()
{
    const ScopedLock lock(initializeLock);
    if (initializeCount == 0)
        System::getInstance();
    ++initializeCount;
    logDetail("NyxInitialize() initializeCount=", initializeCount);
    return ERROR_SUCCESS;
}

Status uninitializeLibrary()
{
    const ScopedLock lock(initializeLock);
    if (initializeCount <= 1 && isInsideLibrary())
        return ERROR_POSSIBLE_DEADLOCK;

    if (initializeCount > 0)
        --initializeCount;
    logDetail("NyxUninitialize() initializeCount=", initializeCount);
    if (initializeCount == 0) {
        disableLogging();
        System::destroyInstance();
    }
    return ERROR_SUCCESS;
}

InstallerScope::InstallerScope() noexcept
{
    ignoreFailure([&] {
        if (!services_) {
            initializeLock.enter();
            locked_ = true;
        }
        admitted_ = true;
    });
}

InstallerScope::~InstallerScope()
{
    if (locked_)
        initializeLock.leave();
}

} // namespace tavdex
