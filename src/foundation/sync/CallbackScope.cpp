#include "foundation/sync/CallbackScope.h"

#include "foundation/sync/ThreadSlot.h"

namespace tavdex {
namespace {

const ThreadSlot innermost;

} // namespace

CallbackScope::CallbackScope() : outer_(innermost.get())
{
    innermost.set(this);
}

CallbackScope::~CallbackScope()
{
    innermost.set(outer_);
}

bool CallbackScope::isActive()
{
    return innermost.get() != nullptr;
}

} // namespace tavdex
