#pragma once

#include "foundation/sync/CallbackScope.h"
#include "foundation/sync/OperationLock.h"

#include <vector>

namespace tavdex {

/// Lets the callbacks of one kind of event run one at a time, and lets a client rely on its callback having returned
/// once it has unregistered.
class DeliveryGate : NonCopyable
{
public:
    /// Holds the gate while an event is delivered. All of that counts as being inside a callback.
    ///
    /// The callback that is ahead may be waiting for this very thread, say by closing the device whose transport it
    /// belongs to. So a delivery gives way as a callback does (see `OperationLock`), and then overtakes: it is neither
    /// dropped nor left hanging.
    class Delivery : NonCopyable
    {
    public:
        explicit Delivery(DeliveryGate& gate, DeviceHandle sender = 0);
        /// Inside a delivery through another gate. One that overtook there has waited its turn already: here it takes
        /// the gate if it is free, and otherwise overtakes at once.
        Delivery(DeliveryGate& gate, DeviceHandle sender, const Delivery& outer);
        ~Delivery();

    private:
        void noteOvertaking();

        CallbackScope scope_;
        DeliveryGate& gate_;
        bool entered_;
    };

    /// Holds the gate while registrations change, and ends only when no earlier delivery is left. Inside a callback it
    /// does neither, so that two callbacks never wait for each other. Its waits are seen as such by a callback that
    /// needs what this thread holds, so that the callback gives way at once.
    class Change : NonCopyable
    {
    public:
        explicit Change(DeliveryGate& gate);
        ~Change();

    private:
        DeliveryGate& gate_;
        bool entered_;
    };

private:
    OperationLock lock_;
    CriticalSection overtakersLock_;
    Condition overtakerLeft_;
    std::vector<DWORD> overtakers_; // threads, once for each delivery that overtook
};

} // namespace tavdex
