#pragma once

#include "devices/Device.h"
#include "devices/Registrations.h"
#include "devices/StateMachine.h"

namespace tavdex {

class HidState;

/// A panel that sends reports over its transport's "alert" connection. Reports and state changes arrive on the
/// transport's threads and go to the clients without the state lock.
class Hid : public Device, public StateMachine<Hid, HidState>
{
public:
    Hid();

    /// A new state of the panel.
    void doAccept(Notification& notification) override;
    /// A report.
    void doAccept(Data& report) override;
    Status doOpen() override;
    Status doClose() override;
    void save() override;
    void persist() override { save(); }
    Status doOnConnectionLost() override;

    /// The state that the panel last reported, which is not that of the state machine.
    virtual Status doGetCurrentState(std::uint32_t* state);
    virtual Status doSetCurrentState(std::uint32_t state);
    virtual Connectable* doGetConnection(const std::string& name);
    virtual void doReleaseConnection(Connectable* connection) { releaseTransportConnection(connection); }
    virtual void doPersistConnection(Connectable* connection, bool keep) { holdConnection(connection, keep); }
    virtual Status doRegisterForReports(ClientCallback& client);
    virtual Status doUnregisterForReports(ClientId clientId);

    Status getCurrentState(std::uint32_t* state) { return doGetCurrentState(state); }
    Status setCurrentState(std::uint32_t state) { return doSetCurrentState(state); }
    Connectable* getConnection(const std::string& name) { return doGetConnection(name); }
    void releaseConnection(Connectable* connection) { doReleaseConnection(connection); }
    void persistConnection(Connectable* connection, bool keep) { doPersistConnection(connection, keep); }
    Status registerForReports(ClientCallback& client) { return doRegisterForReports(client); }
    Status unregisterForReports(ClientId clientId) { return doUnregisterForReports(clientId); }

private:
    std::atomic<std::uint32_t> currentState_ = 0;
};

} // namespace tavdex
