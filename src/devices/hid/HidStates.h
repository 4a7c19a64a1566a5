#pragma once

//              first open: "alert" opens
//   HidClosed ---------------------------> HidOpen --. further opens: "openHidVisitor"
//             <---------------------------         <-'
//              last close: "alert" closes

#include "devices/hid/Hid.h"

namespace tavdex {

class HidState : NonCopyable
{
public:
    explicit constexpr HidState(const char* name = "state") : name_(name) {}

    virtual ~HidState() = default;
    virtual void doEnterState(Hid& hid);
    virtual Status doOpen(Hid& hid);
    virtual Status doClose(Hid& hid);
    virtual Status doRegisterForReports(Hid& hid, ClientCallback& client);
    virtual Status doUnregisterForReports(Hid& hid, ClientId clientId);

private:
    const char* name_;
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
