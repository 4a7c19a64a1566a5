#pragma once

#include "foundation/sync/CriticalSection.h"

#include <atomic>

namespace tavdex {

/// Base of a process-wide service `T`: created on first use, destroyed by `System` in a fixed order.
///
/// References stay good for as long as the caller holds a `ServiceScope`. An instance that was never destroyed is left
/// alone when the module unloads: under the loader lock it could neither stop a thread nor free a DLL.
template <class T>
class Singleton : NonCopyable
{
public:
    static T& getInstance() { return createInstance(); }

    /// The arguments go to the constructor; they are not used when the instance exists. After a constructor that threw,
    /// the next call tries again.
    template <class... Arguments>
    static T& createInstance(Arguments&&... arguments)
    {
        if (T* instance = findInstance())
            return *instance;

        const CriticalSection::Lock lock(creationLock_);
        if (!instance_)
            instance_ = new T(std::forward<Arguments>(arguments)...);
        return *instance_;
    }

    /// The instance, if there is one.
    static T* findInstance() { return instance_; }

    static void destroyInstance()
    {
        const CriticalSection::Lock lock(creationLock_);
        // The instance stays reachable while its destructor runs, for the threads that it has yet to stop.
        delete instance_.load();
        instance_ = nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::atomic<T*> instance_;
    static inline CriticalSection creationLock_;
};

} // namespace tavdex
