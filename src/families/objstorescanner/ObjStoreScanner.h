#pragma once

#include "devices/StateMachine.h"
#include "devices/kinds/Scanner.h"

namespace tavdex {

class ObjStoreScannerState;

/// A scanner that takes commands on "scanBidi" and posts on "scanHttpPost", and sends its scans on "scanData". Its
/// states decide everything. Incoming bytes reach them on the transport's threads, without the lock.
///
/// It cannot cancel a job, takes no job strings and reports no current state.
class ObjStoreScanner : public Scanner, public StateMachine<ObjStoreScanner, ObjStoreScannerState>
{
public:
    ObjStoreScanner();

    using Scanner::doAccept;
    void doAccept(Data& data) override;
    Status doOpen() override;
    Status doClose() override;
    Status doSetString(const char* descriptor, const std::string& value) override;
    Status doStartJob(ClientId clientId, const char* parameters) override;
    Status doEndJob(ClientId clientId) override;
    Status doExchangeData(ClientId clientId, Data& in, Data& out) override;
    Status doRegisterForAsyncData(ClientRegistration& registration) override;
    Status doUnregisterForAsyncData(ClientId clientId) override;
    Status doGetJobString(const char* key, std::string& out) override;

    virtual void setState(ObjStoreScannerState& state);
};

} // namespace tavdex
