#pragma once

//           first open:          start:              last record,
//           power on             "HScanGo"           or connection lost
//   Closed -----------> Open --------------> Scanning -----------------> EndJobPending
//      ^                 ^                      | cancel: "HScanAbort"      ^   |
//      |                 |                      v                           |   |
//   last close,          +------- end ------- Cancel --- connection lost ---'   |
//   from any state       '------- end ------------------------------------------'
//
// Records and a lost connection come with the stay that the transport's thread saw, which a client may have ended
// since. And a performance notification runs clients' callbacks under the state lock, which may end the stay too.

#include "families/escscanner/EscCmdScanner.h"

namespace tavdex {

/// Refuses everything with ERROR_INVALID_FUNCTION.
class EscCmdScannerState : NonCopyable
{
public:
    using Stay = EscCmdScanner::Stay;

    explicit constexpr EscCmdScannerState(const char* name = "EscCmdScannerState") : name_(name) {}

    virtual ~EscCmdScannerState() = default;
    virtual Status doOpen(EscCmdScanner& scanner);
    virtual Status doClose(EscCmdScanner& scanner);
    virtual Status doCancelJob(EscCmdScanner& scanner, ClientId clientId);
    virtual Status doStartJob(EscCmdScanner& scanner, ClientId clientId, const char* parameters);
    virtual Status doEndJob(EscCmdScanner& scanner);
    virtual Status doExchangeData(EscCmdScanner& scanner, ClientId clientId, Data& request, Data& response);
    virtual Status doRegisterForAsyncData(EscCmdScanner& scanner, ClientRegistration& registration);
    virtual Status doUnregisterForAsyncData(EscCmdScanner& scanner, ClientId clientId);
    virtual void doEnterState(EscCmdScanner& scanner);
    virtual void doAccept(EscCmdScanner& scanner, Stay seen, Data& data);
    virtual std::uint32_t getStateCode() const { return 0; }
    virtual Status doOnConnectionLost(EscCmdScanner& scanner, Stay seen);

private:
    Status refuse(EscCmdScanner& scanner, const char* operation, const char* gap = "") const;

    const char* name_;
};

class EscCmdScannerClosed : public EscCmdScannerState
{
public:
    static EscCmdScannerClosed instance;

    constexpr EscCmdScannerClosed() : EscCmdScannerState("EscCmdScannerClosed") {}

    Status doOpen(EscCmdScanner& scanner) override;
    Status doClose(EscCmdScanner& scanner) override;
    void doEnterState(EscCmdScanner& scanner) override;
};

/// What the four states share in which the "bidi" connection is open.
class EscCmdScannerConnected : public EscCmdScannerState
{
public:
    using EscCmdScannerState::EscCmdScannerState;

    Status doOpen(EscCmdScanner& scanner) override;
    Status doClose(EscCmdScanner& scanner) override;
    Status doRegisterForAsyncData(EscCmdScanner& scanner, ClientRegistration& registration) override;
    Status doUnregisterForAsyncData(EscCmdScanner& scanner, ClientId clientId) override;

protected:
    /// The "Esc" command of that name, or the bytes of the job string that a client has set in its place.
    static std::string describeReplaceable(EscCmdScanner& scanner, const char* commandName, const char* jobString);
    /// Only status records get through to them.
    static void deliverToClients(EscCmdScanner& scanner, Data& record);
    /// Tells the clients of a lost connection, with a record such as the scanner would have sent.
    static void reportScanStopped(EscCmdScanner& scanner);
    /// Ends the scan, and reports that.
    static Status endScanUnreachable(EscCmdScanner& scanner, Stay seen);

    /// Back to Open, whichever way the scan ended.
    static Status finishJob(EscCmdScanner& scanner);

    // The state has changed by the time these two run, so their failure must not fail the operation.
    static void tellTransport(EscCmdScanner& scanner, const char* visitorName);
    static void notifyPerformance(EscCmdScanner& scanner, std::uint32_t notificationId);
};

class EscCmdScannerOpen : public EscCmdScannerConnected
{
public:
    static EscCmdScannerOpen instance;

    constexpr EscCmdScannerOpen() : EscCmdScannerConnected("EscCmdScannerOpen") {}

    Status doStartJob(EscCmdScanner& scanner, ClientId clientId, const char* parameters) override;
    Status doExchangeData(EscCmdScanner& scanner, ClientId clientId, Data& request, Data& response) override;
    void doEnterState(EscCmdScanner& scanner) override;
    void doAccept(EscCmdScanner& scanner, Stay seen, Data& data) override;
    Status doOnConnectionLost(EscCmdScanner& scanner, Stay seen) override;
};

class EscCmdScannerScanning : public EscCmdScannerConnected
{
public:
    static EscCmdScannerScanning instance;

    constexpr EscCmdScannerScanning() : EscCmdScannerConnected("EscCmdScannerScanning") {}

    Status doCancelJob(EscCmdScanner& scanner, ClientId clientId) override;
    void doEnterState(EscCmdScanner& scanner) override;
    void doAccept(EscCmdScanner& scanner, Stay seen, Data& data) override;
    Status doOnConnectionLost(EscCmdScanner& scanner, Stay seen) override;
};

class EscCmdScannerEndJobPending : public EscCmdScannerConnected
{
public:
    static EscCmdScannerEndJobPending instance;

    constexpr EscCmdScannerEndJobPending() : EscCmdScannerConnected("EscCmdScannerEndJobPending") {}

    Status doCancelJob(EscCmdScanner&, ClientId) override { return ERROR_SUCCESS; }
    Status doEndJob(EscCmdScanner& scanner) override;
    void doEnterState(EscCmdScanner& scanner) override;
};

class EscCmdScannerCancel : public EscCmdScannerConnected
{
public:
    static EscCmdScannerCancel instance;

    constexpr EscCmdScannerCancel() : EscCmdScannerConnected("EscCmdScannerCancel") {}

    Status doCancelJob(EscCmdScanner&, ClientId) override { return ERROR_SUCCESS; }
    Status doEndJob(EscCmdScanner& scanner) override { return finishJob(scanner); }
    void doEnterState(EscCmdScanner& scanner) override;
    void doAccept(EscCmdScanner& scanner, Stay seen, Data& data) override;
    Status doOnConnectionLost(EscCmdScanner& scanner, Stay seen) override;
};

} // namespace tavdex
