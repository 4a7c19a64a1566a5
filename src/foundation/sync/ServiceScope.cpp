#include "foundation/sync/ServiceScope.h"

#include "foundation/sync/CriticalSection.h"
#include "foundation/sync/ThreadSlot.h"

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

void ServiceScope::open()
{
    closing = false;
    state |= kOpen;
}

void ServiceScope::closeAndWait()
{
    const CriticalSection::Lock lock(drainLock);
    closing = true;
    state &= ~kOpen;
    while (state != 0)
        drained.wait(drainLock);
}

} // namespace tavdex
