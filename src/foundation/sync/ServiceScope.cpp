#include "foundation/sync/ServiceScope.h"

#include "foundation/errors/Exception.h"
#include "foundation/sync/CriticalSection.h"
#include "foundation/sync/Event.h"
#include "foundation/sync/ThreadSlot.h"
#include "foundation/system/Clock.h"

#include <atomic>

namespace tavdex {
namespace {

// One word, so that admission is one atomic step: the lowest bit says "open", the rest counts the admitted scopes.
constexpr std::uint32_t kOpen = 1;
constexpr std::uint32_t kOneScope = 2;
std::atomic<std::uint32_t> state;
std::atomic<bool> closing = false;

CriticalSection drainLock;
Condition drained;

/// The thread's outermost admitted scope.
const ThreadSlot outermost;

/// Set from the start of a tear-down, for the pauses that it cuts short. Made on first use: loading the library makes
/// no kernel object.
Event& closingBegun()
{
    static Event event(true, false);
    return event;
}

} // namespace

ServiceScope::ServiceScope()
{
    std::uint32_t seen = state;
    while (!admitted_ && (seen & kOpen) != 0)
        admitted_ = state.compare_exchange_weak(seen, seen + kOneScope);
    if (admitted_ && !isHeld())
        outermost.set(this);
}

ServiceScope::~ServiceScope()
{
    if (outermost.get() == this)
        outermost.set(nullptr);
    if (admitted_ && (state -= kOneScope) == 0) {
        const CriticalSection::Lock lock(drainLock);
        drained.wakeAll();
    }
}

bool ServiceScope::isHeld()
{
    return outermost.get() != nullptr;
}

bool ServiceScope::isClosing()
{
    return closing;
}

bool ServiceScope::pause(Milliseconds duration)
{
    return !isClosing() && !Clock::wait(closingBegun(), duration) && !isClosing();
}

void ServiceScope::open()
{
    closingBegun().reset();
    closing = false;
    state |= kOpen;
}

void ServiceScope::closeAndWait()
{
    const CriticalSection::Lock lock(drainLock);
    closing = true;
    // From a destructor, which must not throw. A pause that it fails to end sees `closing` once it has run out.
    ignoreFailure([] { closingBegun().set(); });
    state &= ~kOpen;
    while (state != 0)
        drained.wait(drainLock);
}

} // namespace tavdex
