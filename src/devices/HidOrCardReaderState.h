#pragma once

#include "devices/StateMachine.h"

namespace tavdex {

/// The state switch of the two kinds that are either closed or open.
template <class Owner, class State>
void setHidOrCardReaderState(StateMachine<Owner, State>& device, std::type_identity_t<State>& state)
{
    device.setState(state);
}

/// A state of such a device, which calls it under its state lock. Unless a state has a protocol of its own for them,
/// opens and closes are only counted, and the last close leads to the state `Closed`.
template <class Owner, class Closed>
class HidOrCardReaderState : NonCopyable
{
public:
    explicit constexpr HidOrCardReaderState(const char* name = "state") : name_(name) {}
    virtual ~HidOrCardReaderState() = default;

    virtual void doEnterState(Owner& /*device*/) {}

    virtual Status doOpen(Owner& device)
    {
        device.addOpen();
        return ERROR_SUCCESS;
    }

    virtual Status doClose(Owner& device)
    {
        if (device.removeOpen())
            setHidOrCardReaderState(device, Closed::instance);
        return ERROR_SUCCESS;
    }

protected:
    const char* name() const { return name_; }

private:
    const char* name_;
};

} // namespace tavdex
