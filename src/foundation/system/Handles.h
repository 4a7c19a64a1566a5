#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace tavdex {

template <auto Close>
struct CloseWith
{
    template <class Handle>
    void operator()(Handle handle) const
    {
        Close(handle);
    }
};

/// Owns a system handle, null for none, and gives it back with `Close`.
template <class Handle, auto Close>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, CloseWith<Close>>;

using UniqueHandle = Unique<HANDLE, CloseHandle>;
using UniqueKey = Unique<HKEY, RegCloseKey>;
using UniqueModule = Unique<HMODULE, FreeLibrary>;

/// Takes over what CreateFile answered, whose "none" is not null.
inline UniqueHandle adoptFile(HANDLE file)
{
    return UniqueHandle(file != INVALID_HANDLE_VALUE ? file : nullptr);
}

/// Lets a function's output parameter fill an owner: `RegOpenKeyExA(root, path, 0, access, Out(key))`. The owner has it
/// at the end of the full expression.
template <class Owner>
class Out
{
public:
    explicit Out(Owner& owner) : owner_(owner) {}
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    ~Out() { owner_.reset(raw_); }

    operator typename Owner::pointer *() { return &raw_; }

private:
    Owner& owner_;
    typename Owner::pointer raw_ = nullptr;
};

/// A module's export as a pointer to `Function`; null when there is none.
template <class Function>
Function* findExport(HMODULE module, const char* name)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace tavdex
