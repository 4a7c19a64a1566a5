#include "foundation/sync/CallbackScope.h"

#include <windows.h>

namespace tavdex {
namespace {

/// The thread's innermost scope. Not `thread_local`: this toolchain emulates that with memory which an unloaded DLL
/// leaves behind.
class InnermostScope : NonCopyable
{
public:
    InnermostScope() noexcept : index_(TlsAlloc()) {}
    ~InnermostScope() { TlsFree(index_); }

    void* get() const { return TlsGetValue(index_); }
    void set(void* scope) const { TlsSetValue(index_, scope); }

private:
    DWORD index_;
};

const InnermostScope innermost;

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
