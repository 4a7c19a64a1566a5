#pragma once

#include "devices/kinds/Scanner.h"
#include "devices/sessions/Session.h"

namespace tavdex {

/// A scanner's clients. Only the job's owner may end it; anybody may cancel it. Closing leaves the owner as it is.
class ScannerSession : public JobSession
{
public:
    static constexpr DeviceKind kKind = DeviceKind::Scanner;

    explicit ScannerSession(std::shared_ptr<Scanner> device = nullptr) : JobSession(std::move(device)) {}

    Status open(ClientId clientId) { return enter(&ScannerSession::doOpen, clientId); }
    Status close(ClientId clientId) { return enter(&ScannerSession::doClose, clientId); }
    Status startJob(ClientId clientId, const char* parameters)
    {
        return enter(&ScannerSession::doStartJob, clientId, parameters);
    }
    Status endJob(ClientId clientId) { return enter(&ScannerSession::doEndJob, clientId); }
    Status cancelJob(ClientId clientId) { return enter(&ScannerSession::doCancelJob, clientId); }
    Status exchangeData(ClientId clientId, Data& in, Data& out)
    {
        return enter(&ScannerSession::doExchangeData, clientId, in, out);
    }
    Status registerForAsyncData(ClientRegistration& registration)
    {
        return enter(&ScannerSession::doRegisterForAsyncData, registration);
    }
    Status unregisterForAsyncData(ClientId clientId)
    {
        return enter(&ScannerSession::doUnregisterForAsyncData, clientId);
    }
    Status setByteArray(ClientId clientId, const char* descriptor, Data& value)
    {
        return enter(&ScannerSession::doSetByteArray, clientId, descriptor, value);
    }
    Status setLong(ClientId clientId, const char* descriptor, std::uint32_t value)
    {
        return enter(&ScannerSession::doSetLong, clientId, descriptor, value);
    }
    Status setString(ClientId clientId, const char* descriptor, const std::string& value)
    {
        return enter(&ScannerSession::doSetString, clientId, descriptor, value);
    }
    void setProperties(const std::string& properties) { enter(&ScannerSession::doSetProperties, properties); }
    Status getCurrentState(std::uint32_t* state) { return enter(&ScannerSession::doGetCurrentState, state); }
    Status setJobString(const char* key, const char* value)
    {
        return enter(&ScannerSession::doSetJobString, key, value);
    }
    Status getJobString(const char* key, std::string& value)
    {
        return enter(&ScannerSession::doGetJobString, key, value);
    }

protected:
    virtual Status doOpen(ClientId clientId) { return openDevice(clientId); }
    virtual Status doClose(ClientId clientId) { return closeDevice(clientId); }
    virtual Status doStartJob(ClientId clientId, const char* parameters);
    virtual Status doEndJob(ClientId clientId);
    virtual Status doCancelJob(ClientId clientId) { return device().cancelJob(clientId); }
    virtual Status doExchangeData(ClientId clientId, Data& in, Data& out)
    {
        return device().exchangeData(clientId, in, out);
    }
    virtual Status doRegisterForAsyncData(ClientRegistration& registration)
    {
        return device().registerForAsyncData(registration);
    }
    virtual Status doUnregisterForAsyncData(ClientId clientId) { return device().unregisterForAsyncData(clientId); }
    virtual Status doSetByteArray(ClientId, const char* descriptor, Data& value)
    {
        return device().setByteArray(descriptor, value);
    }
    virtual Status doSetLong(ClientId, const char* descriptor, std::uint32_t value)
    {
        return device().setLong(descriptor, value);
    }
    virtual Status doSetString(ClientId, const char* descriptor, const std::string& value)
    {
        return device().setString(descriptor, value);
    }
    virtual void doSetProperties(const std::string& properties) { device().setProperties(properties); }
    virtual Status doGetCurrentState(std::uint32_t* state) { return device().getCurrentState(state); }
    virtual Status doSetJobString(const char* key, const char* value) { return device().setJobString(key, value); }
    virtual Status doGetJobString(const char* key, std::string& value) { return device().getJobString(key, value); }

private:
    Scanner& device() const { return deviceAs<Scanner>(); }
};

} // namespace tavdex
