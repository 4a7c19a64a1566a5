#pragma once

#include "devices/Device.h"

namespace tavdex {

/// The operations of all card-reader families. One that a family leaves alone answers ERROR_INVALID_FUNCTION.
class CardReader : public Device
{
public:
    ~CardReader() override = 0;

    Status doOpen() override { return ERROR_INVALID_FUNCTION; }
    Status doClose() override { return ERROR_INVALID_FUNCTION; }
    void persist() override;

    /// Asks the reader to send its reports to this host.
    virtual Status doRegisterHost() { return ERROR_INVALID_FUNCTION; }
    virtual Status doUnregisterHost() { return ERROR_INVALID_FUNCTION; }
    virtual Connectable* doGetConnection(const std::string& name);
    virtual void doReleaseConnection(Connectable* connection) { releaseTransportConnection(connection); }
    virtual void doPersistConnection(Connectable* connection, bool keep) { holdConnection(connection, keep); }

    Status registerHost() { return doRegisterHost(); }
    Status unregisterHost() { return doUnregisterHost(); }
    Connectable* getConnection(const std::string& name) { return doGetConnection(name); }
    void releaseConnection(Connectable* connection) { doReleaseConnection(connection); }
    void persistConnection(Connectable* connection, bool keep) { doPersistConnection(connection, keep); }
};

} // namespace tavdex
