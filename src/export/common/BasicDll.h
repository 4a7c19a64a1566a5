#pragma once

#include "foundation/errors/Exception.h"
#include "foundation/sync/CriticalSection.h"
#include "foundation/system/Handles.h"

#include <map>
#include <string>

namespace tavdex {

template <class Handler>
class BasicDll;

/// The hooks around a module's life, for modules that need none.
class DllHandler
{
public:
    virtual ~DllHandler() = default;
    virtual void initialize(BasicDll<DllHandler>& /*dll*/) {}
    virtual void uninitialize(BasicDll<DllHandler>& /*dll*/) {}
};

/// One holder of a DLL. The first holder of a module loads it and runs the handler's `initialize`; the last runs
/// `uninitialize` and frees it. Each `Handler` type counts apart, under a lock of its own that is held across both.
///
/// A module whose hook throws stays loaded: it may have started threads that nobody can stop.
template <class Handler>
class BasicDll : NonCopyable
{
public:
    /// The name goes to the system's loader as it is.
    explicit BasicDll(const std::string& fileName, const Handler& handler = {}) : handler_(handler) { init(fileName); }

    virtual ~BasicDll()
    {
        ignoreFailure([&] {
            const CriticalSection::Lock lock(lock_);
            if (--referenceCounts_[module_] != 0)
                return;
            referenceCounts_.erase(module_);
            handler_.uninitialize(*this);
            FreeLibrary(module_);
        });
    }

    /// The export, as a pointer to `Function`. Throws when there is none.
    template <class Function>
    Function* getProcAddress(const char* name) const
    {
        Function* function = findExport<Function>(module_, name);
        if (!function)
            throwLastError("BasicDll<Handler>::getProcAddress() Unable to get proc address=");
        return function;
    }

    static std::int32_t getReferenceCount(HMODULE module)
    {
        if (!module)
            return 0;
        const CriticalSection::Lock lock(lock_);
        const auto count = referenceCounts_.find(module);
        return count != referenceCounts_.end() ? count->second : 0;
    }

private:
    void init(const std::string& fileName)
    {
        const CriticalSection::Lock lock(lock_);
        module_ = GetModuleHandleA(fileName.c_str());
        if (getReferenceCount(module_) == 0) {
            module_ = LoadLibraryA(fileName.c_str());
            if (!module_) {
                const DWORD error = GetLastError();
                throwWin32("BasicDll<Handler>::init() Unable to load DLL=" + fileName, error);
            }
            // The loader may know the name as that of a module that is held already.
            if (getReferenceCount(module_) == 0)
                handler_.initialize(*this);
            else
                FreeLibrary(module_);
        }
        ++referenceCounts_[module_];
    }

    static inline std::map<HMODULE, std::int32_t> referenceCounts_;
    static inline CriticalSection lock_;

    HMODULE module_ = nullptr;
    Handler handler_;
};

} // namespace tavdex
