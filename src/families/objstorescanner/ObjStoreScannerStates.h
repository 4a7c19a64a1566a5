#pragma once

//           first open: "scanBidi"            start
//           and "scanData" open            ---------->
//   Closed -----------------------> Open               Scanning
//      ^                             |     <----------    |
//      |                             |         end        |
//      '-------- last close ---------+--------------------'
//
// What the scanner sends goes to the waiting task while it is Open, and to the clients while it is Scanning.

#include "families/objstorescanner/ObjStoreScanner.h"

namespace tavdex {

/// Refuses everything with ERROR_INVALID_FUNCTION.
class ObjStoreScannerState : NonCopyable
{
public:
    virtual ~ObjStoreScannerState() = default;
    virtual Status doOpen(ObjStoreScanner& scanner);
    virtual Status doClose(ObjStoreScanner& scanner);
    virtual Status doStartJob(ObjStoreScanner& scanner, ClientId clientId, const char* parameters);
    virtual Status doEndJob(ObjStoreScanner& scanner, ClientId clientId);
    virtual Status doExchangeData(ObjStoreScanner& scanner, ClientId clientId, Data& in, Data& out);
    virtual Status doGetJobString(ObjStoreScanner& scanner, const char* key, std::string& out);
    virtual Status doSetString(ObjStoreScanner& scanner, const char* descriptor, const std::string& value);
    virtual Status doRegisterForAsyncData(ObjStoreScanner& scanner, ClientRegistration& registration);
    virtual Status doUnregisterForAsyncData(ObjStoreScanner& scanner, ClientId clientId);
    virtual void doEnterState(ObjStoreScanner& scanner);
    virtual void doAccept(ObjStoreScanner& scanner, Data& data);
};

class ObjStoreScannerClosed : public ObjStoreScannerState
{
public:
    /// How often "scanBidi" is opened while its address is in use.
    static constexpr int kMaxOpenAttempts = 20;

    static ObjStoreScannerClosed instance;

    Status doOpen(ObjStoreScanner& scanner) override;
    Status doClose(ObjStoreScanner& scanner) override;
    void doEnterState(ObjStoreScanner& scanner) override;
};

/// What the two states share in which the connections are open.
class ObjStoreScannerConnected : public ObjStoreScannerState
{
public:
    explicit constexpr ObjStoreScannerConnected(const char* name) : name_(name) {}

    Status doClose(ObjStoreScanner& scanner) override;
    Status doExchangeData(ObjStoreScanner& scanner, ClientId clientId, Data& in, Data& out) override;
    void doEnterState(ObjStoreScanner& scanner) override;

private:
    const char* name_;
};

class ObjStoreScannerOpen : public ObjStoreScannerConnected
{
public:
    static ObjStoreScannerOpen instance;

    constexpr ObjStoreScannerOpen() : ObjStoreScannerConnected("ObjStoreScannerOpen") {}

    Status doOpen(ObjStoreScanner& scanner) override;
    Status doStartJob(ObjStoreScanner& scanner, ClientId clientId, const char* parameters) override;
    /// "HostInfo" or "GetAdfStatus", as an element of `out`.
    Status doGetJobString(ObjStoreScanner& scanner, const char* key, std::string& out) override;
    /// "SetScanProfile".
    Status doSetString(ObjStoreScanner& scanner, const char* descriptor, const std::string& value) override;
    Status doRegisterForAsyncData(ObjStoreScanner& scanner, ClientRegistration& registration) override;
    Status doUnregisterForAsyncData(ObjStoreScanner& scanner, ClientId clientId) override;
    void doAccept(ObjStoreScanner& scanner, Data& data) override;

private:
    /// Has "scanData" listen where "scanBidi" reaches the scanner, and asks it for the address to send scans to.
    static Status configureConnections(ObjStoreScanner& scanner, std::string& hostInfo);
};

class ObjStoreScannerScanning : public ObjStoreScannerConnected
{
public:
    static ObjStoreScannerScanning instance;

    constexpr ObjStoreScannerScanning() : ObjStoreScannerConnected("ObjStoreScannerScanning") {}

    Status doOpen(ObjStoreScanner& scanner) override;
    Status doEndJob(ObjStoreScanner& scanner, ClientId clientId) override;
    Status doRegisterForAsyncData(ObjStoreScanner& scanner, ClientRegistration& registration) override;
    Status doUnregisterForAsyncData(ObjStoreScanner& scanner, ClientId clientId) override;
    void doAccept(ObjStoreScanner& scanner, Data& data) override;
};

} // namespace tavdex
