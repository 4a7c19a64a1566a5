#pragma once

#include "devices/kinds/Printer.h"
#include "devices/sessions/Session.h"

namespace tavdex {

/// A printer's clients. Only the job's owner may write to it and, short of force, end it; anybody may cancel it. The
/// owner's last close cancels and ends a job that is still running.
class PrinterSession : public JobSession
{
public:
    static constexpr DeviceKind kKind = DeviceKind::Printer;

    explicit PrinterSession(std::shared_ptr<Printer> device = nullptr) : JobSession(std::move(device)) {}

    Status cancelPrint(ClientId clientId) { return enter(&PrinterSession::doCancelPrint, clientId); }
    Status close(ClientId clientId) { return enter(&PrinterSession::doClose, clientId); }
    Status endJob(ClientId clientId, bool force) { return enter(&PrinterSession::doEndJob, clientId, force); }
    Status exchangeBidi(ClientId clientId, Data& request, Data& response)
    {
        return enter(&PrinterSession::doExchangeBidi, clientId, request, response);
    }
    Status getCache(ClientId clientId, Data& cache) { return enter(&PrinterSession::doGetCache, clientId, cache); }
    Status getCurrentState(std::uint32_t* state) { return enter(&PrinterSession::doGetCurrentState, state); }
    Status open(ClientId clientId) { return enter(&PrinterSession::doOpen, clientId); }
    Status print(ClientId clientId, Data& data) { return enter(&PrinterSession::doPrint, clientId, data); }
    Status registerForAlerts(ClientRegistration& registration)
    {
        return enter(&PrinterSession::doRegisterForAlerts, registration);
    }
    Status registerForNotifications(NotificationClient& client)
    {
        return enter(&PrinterSession::doRegisterForNotifications, client);
    }
    Status setByteArray(ClientId clientId, const char* descriptor, Data& value)
    {
        return enter(&PrinterSession::doSetByteArray, clientId, descriptor, value);
    }
    Status setLong(ClientId clientId, const char* descriptor, std::uint32_t value)
    {
        return enter(&PrinterSession::doSetLong, clientId, descriptor, value);
    }
    Status setString(ClientId clientId, const char* descriptor, const std::string& value)
    {
        return enter(&PrinterSession::doSetString, clientId, descriptor, value);
    }
    void setProperties(const std::string& properties) { enter(&PrinterSession::doSetProperties, properties); }
    Status startJob(ClientId clientId, JobInfo& job) { return enter(&PrinterSession::doStartJob, clientId, job); }
    Status unregisterForAlerts(ClientId clientId) { return enter(&PrinterSession::doUnregisterForAlerts, clientId); }
    Status unregisterForNotifications(ClientId clientId)
    {
        return enter(&PrinterSession::doUnregisterForNotifications, clientId);
    }
    Status setJobString(const char* key, const char* value)
    {
        return enter(&PrinterSession::doSetJobString, key, value);
    }
    /// Publishes an event of another function of the same device to the printer's clients.
    void notify(Notification& notification)
    {
        if (hasDevice())
            device().notify(notification);
    }

protected:
    virtual Status doCancelPrint(ClientId) { return device().cancelPrint(); }
    virtual Status doClose(ClientId clientId);
    virtual Status doEndJob(ClientId clientId, bool force);
    virtual Status doExchangeBidi(ClientId, Data& request, Data& response)
    {
        return device().doExchangeBidi(request, response);
    }
    virtual Status doGetCache(ClientId, Data& cache) { return device().getCache(cache); }
    virtual Status doGetCurrentState(std::uint32_t* state) { return device().getCurrentState(state); }
    virtual Status doOpen(ClientId clientId) { return openDevice(clientId); }
    virtual Status doPrint(ClientId clientId, Data& data);
    virtual Status doRegisterForAlerts(ClientRegistration& registration)
    {
        return device().registerForAlerts(registration);
    }
    virtual Status doRegisterForNotifications(NotificationClient& client)
    {
        return device().registerForNotifications(client);
    }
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
    virtual Status doStartJob(ClientId clientId, JobInfo& job);
    virtual Status doUnregisterForAlerts(ClientId clientId) { return device().unregisterForAlerts(clientId); }
    virtual Status doUnregisterForNotifications(ClientId clientId)
    {
        return device().unregisterForNotifications(clientId);
    }
    virtual Status doSetJobString(const char* key, const char* value) { return device().setJobString(key, value); }

private:
    Printer& device() const { return deviceAs<Printer>(); }
};

} // namespace tavdex
