#pragma once

#include "devices/Device.h"
#include "devices/Registrations.h"

namespace tavdex {

/// The operations of all scanner families. One that a family leaves alone answers ERROR_INVALID_FUNCTION.
class Scanner : public Device
{
public:
    ~Scanner() override = 0;

    Status doOpen() override { return ERROR_INVALID_FUNCTION; }
    Status doClose() override { return ERROR_INVALID_FUNCTION; }
    void persist() override;

    virtual void persistConnection(Connectable* connection, bool keep) { doPersistConnection(connection, keep); }
    virtual void releaseConnection(Connectable* connection) { doReleaseConnection(connection); }
    /// `parameters` is the client's text, and may be null.
    virtual Status doStartJob(ClientId /*clientId*/, const char* /*parameters*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doEndJob(ClientId /*clientId*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doCancelJob(ClientId /*clientId*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doExchangeData(ClientId /*clientId*/, Data& /*in*/, Data& /*out*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doRegisterForAsyncData(ClientRegistration& /*registration*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doUnregisterForAsyncData(ClientId /*clientId*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doSetJobString(const char* /*key*/, const char* /*value*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doGetJobString(const char* /*key*/, std::string& /*value*/) { return ERROR_INVALID_FUNCTION; }
    virtual Connectable* doGetConnection(const std::string& name);
    virtual void doReleaseConnection(Connectable* connection) { releaseTransportConnection(connection); }
    virtual void doPersistConnection(Connectable* connection, bool keep) { holdConnection(connection, keep); }
    virtual Status doGetCurrentState(std::uint32_t* /*state*/) { return ERROR_INVALID_FUNCTION; }

    Status startJob(ClientId clientId, const char* parameters) { return doStartJob(clientId, parameters); }
    Status endJob(ClientId clientId) { return doEndJob(clientId); }
    Status cancelJob(ClientId clientId) { return doCancelJob(clientId); }
    Status exchangeData(ClientId clientId, Data& in, Data& out) { return doExchangeData(clientId, in, out); }
    Status registerForAsyncData(ClientRegistration& registration) { return doRegisterForAsyncData(registration); }
    Status unregisterForAsyncData(ClientId clientId) { return doUnregisterForAsyncData(clientId); }
    Status setJobString(const char* key, const char* value) { return doSetJobString(key, value); }
    Status getJobString(const char* key, std::string& value) { return doGetJobString(key, value); }
    Connectable* getConnection(const std::string& name) { return doGetConnection(name); }
    Status getCurrentState(std::uint32_t* state) { return doGetCurrentState(state); }
};

} // namespace tavdex
