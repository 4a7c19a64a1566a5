#pragma once

#include "foundation/ScopeExit.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/OperationLock.h"
#include "foundation/system/Clock.h"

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
    /// One stay in a state. Coming back to the state begins another.
    struct Stay
    {
        State* state = nullptr;
        std::uint64_t number = 0;

        bool operator==(const Stay&) const = default;
    };

    /// How long `setStateIfStill` waits for the lock.
    static constexpr Milliseconds kSwitchPatience = 500;

    /// Switches, and runs the new state's entry within the same hold of the lock.
    void setState(State& state)
    {
        const OperationLock::Lock lock(stateLock_);
        ++stayNumber_;
        state_ = &state;
        state.doEnterState(owner());
    }

    /// The switch of a transport's thread: does nothing once the stay that it saw is over.
    ///
    /// The holder of the lock may be waiting for this very thread. So the wait ends with the stay, and after
    /// `kSwitchPatience` the switch is left to the holder. Either way, no later operation finds the old state.
    void setStateIfStill(Stay seen, State& next)
    {
        const Milliseconds start = Clock::now();
        while (!trySwitch(seen, next)) {
            if (Clock::since(start) >= kSwitchPatience) {
                dueState_ = &next;
                dueInStay_ = seen.number;
                switchIfDue();
                return;
            }
            Clock::sleep(kRetryInterval);
        }
    }

    /// Without the lock, it may be over by the time the caller looks at it.
    State& getState() const { return *state_; }
    bool isIn(const State& state) const { return state_ == &state; }
    /// Read in the opposite order of `setState`, so that a new state never comes with an old number.
    Stay getStay() const { return {state_, stayNumber_}; }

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
        const ScopeExit afterwards([&] { ignoreFailure([&] { switchIfDue(); }); });
        const OperationLock::Lock lock(stateLock_);
        switchIfDue();
        return (getState().*operation)(owner(), std::forward<Arguments>(arguments)...);
    }

    OperationLock& stateLock() { return stateLock_; }

private:
    static constexpr Milliseconds kRetryInterval = 1;

    Owner& owner() { return static_cast<Owner&>(*this); }

    /// False when the stay goes on and another thread holds the lock.
    bool trySwitch(Stay seen, State& next)
    {
        if (!stateLock_.tryEnter())
            return getStay() != seen;

        const ScopeExit leave([&] { stateLock_.leave(); });
        if (getStay() == seen)
            setState(next);
        return true;
    }

    void switchIfDue()
    {
        if (const Stay stay = getStay(); stay.number == dueInStay_)
            trySwitch(stay, *dueState_);
    }

    std::uint32_t openCount_ = 0;
    std::atomic<State*> state_ = nullptr;
    std::atomic<std::uint64_t> stayNumber_ = 0;
    OperationLock stateLock_;
    // The switch that a transport's thread has left to the holder of the lock.
    std::atomic<State*> dueState_ = nullptr;
    std::atomic<std::uint64_t> dueInStay_ = 0;
};

} // namespace tavdex
