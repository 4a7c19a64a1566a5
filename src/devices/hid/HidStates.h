#pragma once

//              first open: "alert" opens
//   HidClosed ---------------------------> HidOpen --. further opens: "openHidVisitor"
//             <---------------------------         <-'
//              last close: "alert" closes

#include "devices/HidOrCardReaderState.h"
#include "devices/hid/Hid.h"

namespace tavdex {

class HidClosed;

/// What a HID does in a state. Report registrations are only checked here: the callback managers keep them.
class HidState : public HidOrCardReaderState<Hid, HidClosed>
{
public:
    using HidOrCardReaderState::HidOrCardReaderState;

    void doEnterState(Hid& hid) override;
    virtual Status doRegisterForReports(Hid& hid, ClientCallback& client);
    virtual Status doUnregisterForReports(Hid& hid, ClientId clientId);
};

class HidClosed : public HidState
{
public:
    static HidClosed instance;

    constexpr HidClosed() : HidState("closed") {}

    Status doOpen(Hid& hid) override;
};

class HidOpen : public HidState
{
public:
    static HidOpen instance;

    constexpr HidOpen() : HidState("open") {}

    Status doOpen(Hid& hid) override;
    Status doClose(Hid& hid) override;
    Status doRegisterForReports(Hid&, ClientCallback&) override { return ERROR_SUCCESS; }
    Status doUnregisterForReports(Hid&, ClientId) override { return ERROR_SUCCESS; }
};

} // namespace tavdex
