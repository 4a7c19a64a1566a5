#pragma once

#include "foundation/sync/CriticalSection.h"

namespace tavdex {

/// Counts the holders of an object, from any thread. It deletes nothing: the object's owner acts on the count.
class ReferenceCount : NonCopyable
{
public:
    virtual ~ReferenceCount() = default;

    /// Answers the new count.
    std::uint32_t addRef()
    {
        return count_.with([](std::uint32_t& count) { return ++count; });
    }

    /// Answers the new count, which never goes below 0.
    std::uint32_t release()
    {
        return count_.with([](std::uint32_t& count) { return count > 0 ? --count : 0; });
    }

private:
    Guarded<std::uint32_t> count_;
};

} // namespace tavdex
