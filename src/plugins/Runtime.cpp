// The library and each of its plug-ins bring their own C++ runtime, which was not made to be unloaded. Its first
// exception or local static starts a POSIX thread layer that takes a TLS index, and handles and memory for each thread,
// and gives none of them back: a process would run out of TLS indexes after a thousand loads. So these few functions of
// the C++ ABI are supplied here, on what Windows itself looks after. Linking `tavdex_plugin` puts them in place.

#include <windows.h>

#include <cxxabi.h>

#include <cstdint>

// From the C runtime's start-up code: the module's TLS directory, and the slot that the loader gave it.
extern "C" const IMAGE_TLS_DIRECTORY _tls_used;
extern "C" ULONG _tls_index;

namespace __gnu_cxx {
void __freeres() noexcept; // NOLINT(bugprone-reserved-identifier): the runtime's own name, declared in no header
}

namespace {

/// The ABI's `__cxa_eh_globals`.
struct ExceptionState
{
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};

/// Only a pattern: the loader gives each thread a copy of this section. The compiler's `thread_local` does not use it.
[[gnu::section(".tls$M"), gnu::used]] ExceptionState exceptionStatePattern{};

__cxxabiv1::__cxa_eh_globals* exceptionStateOfThread()
{
    // The thread's environment block points to its copies, one for each module. GCC warns of `__readgsqword`.
    const std::uintptr_t* copies = nullptr;
    asm volatile("movq %%gs:0x58, %0" : "=r"(copies));
    const auto offset = reinterpret_cast<std::uintptr_t>(&exceptionStatePattern) - _tls_used.StartAddressOfRawData;
    return reinterpret_cast<__cxxabiv1::__cxa_eh_globals*>(copies[_tls_index] + offset);
}

/// The guard of a local static. Compiled code reads the first byte itself.
struct Guard
{
    volatile bool initialized;
    bool initializing;
};

SRWLOCK guardsLock = SRWLOCK_INIT;
CONDITION_VARIABLE initializationEnded = CONDITION_VARIABLE_INIT;

bool beginInitialization(Guard& guard)
{
    AcquireSRWLockExclusive(&guardsLock);
    while (guard.initializing)
        SleepConditionVariableSRW(&initializationEnded, &guardsLock, INFINITE, 0);
    const bool due = !guard.initialized;
    guard.initializing = due;
    ReleaseSRWLockExclusive(&guardsLock);
    return due;
}

void endInitialization(Guard& guard, bool succeeded)
{
    AcquireSRWLockExclusive(&guardsLock);
    guard.initialized = succeeded;
    guard.initializing = false;
    ReleaseSRWLockExclusive(&guardsLock);
    WakeAllConditionVariable(&initializationEnded);
}

/// The runtime also sets some 70 KB aside for throwing when memory is short, and frees them only when asked.
const struct FreeAtUnload
{
    ~FreeAtUnload() { __gnu_cxx::__freeres(); }
} freeAtUnload;

} // namespace

namespace __cxxabiv1 {

extern "C" __cxa_eh_globals* __cxa_get_globals() noexcept
{
    return exceptionStateOfThread();
}

extern "C" __cxa_eh_globals* __cxa_get_globals_fast() noexcept
{
    return exceptionStateOfThread();
}

extern "C" int __cxa_guard_acquire(__guard* guard)
{
    return beginInitialization(*reinterpret_cast<Guard*>(guard));
}

extern "C" void __cxa_guard_release(__guard* guard) noexcept
{
    endInitialization(*reinterpret_cast<Guard*>(guard), true);
}

extern "C" void __cxa_guard_abort(__guard* guard) noexcept
{
    endInitialization(*reinterpret_cast<Guard*>(guard), false);
}

} // namespace __cxxabiv1
