#pragma once

#include "devices/StateMachine.h"
#include "devices/kinds/Scanner.h"
#include "families/escscanner/ScanStart.h"

#include <map>
#include <optional>

namespace tavdex {

class EscCmdScannerState;

/// The scanner of an all-in-one device, driven by commands of the "Esc" interpreter over the "bidi" connection. Its
/// states decide everything. Records and a lost connection reach them on the transport's threads, without the lock.
class EscCmdScanner : public Scanner, public StateMachine<EscCmdScanner, EscCmdScannerState>
{
public:
    EscCmdScanner();

    using Scanner::doAccept;
    void doAccept(Data& data) override;
    Status doOpen() override;
    Status doClose() override;
    /// Knows "TempBidiTimeout", and ignores all other properties.
    Status doSetString(const char* descriptor, const std::string& value) override;
    Status doOnConnectionLost() override;
    Status doStartJob(ClientId clientId, const char* parameters) override;
    Status doEndJob(ClientId clientId) override;
    Status doCancelJob(ClientId clientId) override;
    Status doExchangeData(ClientId clientId, Data& request, Data& response) override;
    Status doRegisterForAsyncData(ClientRegistration& registration) override;
    Status doUnregisterForAsyncData(ClientId clientId) override;
    /// `value` is bytes in hexadecimal.
    Status doSetJobString(const char* key, const char* value) override;
    Status doGetCurrentState(std::uint32_t* state) override;

    // For the states.

    /// Any thread may ask.
    std::optional<Data> findJobString(const char* key) const;
    bool getScanPerformanceNotifications() const { return scanPerformanceNotifications_; }
    /// Publishes through the printer of the same device, if that is in use. Its clients may call back in.
    void notifyPrinter(Notification& notification);
    /// True the first time in a stay. Under the state lock.
    bool beginEndingJob() { return std::exchange(endingIn_, getStay()) != getStay(); }
    ScanStart& getScanStart() { return scanStart_; }

private:
    bool scanPerformanceNotifications_ = false;
    Guarded<std::map<std::string, Data>> jobStrings_;
    Stay endingIn_;
    ScanStart scanStart_;
};

/// Pairs of hexadecimal digits as bytes. Any other character counts as 0, and so does a missing last digit.
void hexStringToData(const char* text, Data& out);

} // namespace tavdex
