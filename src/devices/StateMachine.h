#pragma once

#include "foundation/sync/OperationLock.h"

namespace tavdex {

/// The shape of every device with states: an open count, a current state, and the lock under which both change.
///
/// States hold no data, so one object of each serves all devices; their operations take the device, an `Owner`, as
/// their first argument. They run under the state lock, also while they wait for the device's reply. Replies therefore
/// arrive without it.
template <class Owner, class State>
class StateMachine
{
public:
    /// Switches, and runs the new state's entry within the same hold of the lock.
    void setState(State& state)
    {
        const OperationLock::Lock lock(stateLock_);
        state_ = &state;
        state.doEnterState(owner());
    }

    /// Without the lock, it may be over by the time the caller looks at it.
    State& getState() const { return *state_; }

    // For the states, which hold the lock.
    std::uint32_t getOpenCount() const { return openCount_; }
    void setOpenCount(std::uint32_t count) { openCount_ = count; }
    /// Answers the new count.
    std::uint32_t addOpen() { return ++openCount_; }
    /// True when that was the last. Does nothing when there is none.
    bool removeOpen() { return openCount_ > 0 && --openCount_ == 0; }

protected:
    /// The owner's constructor calls `setState`.
    StateMachine() = default;
    ~StateMachine() = default;

    /// Hands an operation to the current state, under the lock.
    template <class Operation, class... Arguments>
    auto forward(Operation operation, Arguments&&... arguments)
    {
        const OperationLock::Lock lock(stateLock_);
        return (getState().*operation)(owner(), std::forward<Arguments>(arguments)...);
    }

    OperationLock& stateLock() { return stateLock_; }

private:
    Owner& owner() { return static_cast<Owner&>(*this); }

    std::uint32_t openCount_ = 0;
    std::atomic<State*> state_ = nullptr;
    OperationLock stateLock_;
};

} // namespace tavdex
