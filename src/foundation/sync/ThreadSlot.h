#pragma once

#include "foundation/Types.h"

#include <windows.h>

namespace tavdex {

/// A pointer of which every thread has its own, null at first. Not `thread_local`: this toolchain emulates that with
/// memory which an unloaded DLL leaves behind.
class ThreadSlot : NonCopyable
{
public:
    ThreadSlot() noexcept : index_(TlsAlloc()) {}
    ~ThreadSlot() { TlsFree(index_); }

    void* get() const { return TlsGetValue(index_); }
    void set(void* pointer) const { TlsSetValue(index_, pointer); }

private:
    DWORD index_;
};

} // namespace tavdex
