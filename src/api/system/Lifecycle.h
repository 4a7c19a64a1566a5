#pragma once

// When the library starts and stops.
//
//     loaded --initialize--> initialized --last uninitialize--> stopped (log off for good)
//                                 ^----------initialize------------'
//
// One lock serializes the transitions, with all the construction and destruction of `System`.

#include "foundation/sync/ServiceScope.h"

namespace tavdex {

/// Counts one more user; the first one starts the services.
Status initializeLibrary();

/// Counts one user less; without users the services are torn down. That waits for every call into the library to end,
/// so a thread which is itself inside one gets ERROR_POSSIBLE_DEADLOCK, and the count stays.
Status uninitializeLibrary();

/// The admission of an installer's call, which works initialized or not: while it lives, the library neither starts nor
/// stops. Refused only to a callback that the tear-down is waiting for.
class InstallerScope : NonCopyable
{
public:
    InstallerScope() noexcept;
    ~InstallerScope();

    explicit operator bool() const { return admitted_; }

private:
    ServiceScope services_;
    bool locked_ = false;
    bool admitted_ = false;
};

} // namespace tavdex
