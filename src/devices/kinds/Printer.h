#pragma once

#include "devices/Device.h"
#include "devices/Registrations.h"
#include "devices/kinds/JobInfo.h"

namespace tavdex {

/// What all printer families share: the current job, the last cache reply, and the property setters. An operation that
/// a family leaves alone answers ERROR_INVALID_FUNCTION.
class Printer : public Device
{
public:
    ~Printer() override = 0;

    Status doOpen() override { return ERROR_INVALID_FUNCTION; }
    Status doClose() override { return ERROR_INVALID_FUNCTION; }
    /// A property changes on the printer first; only when that succeeded does it change here and in the store.
    Status doSetByteArray(const char* descriptor, Data& value) override;
    Status doSetLong(const char* descriptor, std::uint32_t value) override;
    Status doSetString(const char* descriptor, const std::string& value) override;
    void save() override;
    void persist() override;

    virtual Status doStartJob(JobInfo& /*job*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doPrint(Data& /*data*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doEndJob() { return ERROR_INVALID_FUNCTION; }
    virtual Status doCancelPrint() { return ERROR_INVALID_FUNCTION; }
    virtual Status doGetCache(Data& /*cache*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doRegisterForAlerts(ClientRegistration& /*registration*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doUnregisterForAlerts(ClientId /*clientId*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doRegisterForNotifications(NotificationClient& /*client*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status doUnregisterForNotifications(ClientId /*clientId*/) { return ERROR_INVALID_FUNCTION; }
    virtual Connectable* doGetConnection(const std::string& name);
    virtual void doReleaseConnection(Connectable* connection) { releaseTransportConnection(connection); }
    virtual Status doGetCurrentState(std::uint32_t* state) = 0;
    virtual void doPersistConnection(Connectable* connection, bool keep);
    virtual Status doGetJobString(const char* /*key*/, std::string& /*value*/) { return ERROR_INVALID_FUNCTION; }
    /// Publishes to the printer's notification clients, not to its observers.
    void notify(Notification& /*notification*/) override {}
    virtual Status doSetJobString(const char* /*key*/, const char* /*value*/) { return ERROR_INVALID_FUNCTION; }

    using Subject::notify;

    Status startJob(JobInfo& job) { return doStartJob(job); }
    Status print(Data& data) { return doPrint(data); }
    Status endJob() { return doEndJob(); }
    Status cancelPrint() { return doCancelPrint(); }
    Status getCache(Data& cache) { return doGetCache(cache); }
    Status registerForAlerts(ClientRegistration& registration) { return doRegisterForAlerts(registration); }
    Status unregisterForAlerts(ClientId clientId) { return doUnregisterForAlerts(clientId); }
    Status registerForNotifications(NotificationClient& client) { return doRegisterForNotifications(client); }
    Status unregisterForNotifications(ClientId clientId) { return doUnregisterForNotifications(clientId); }
    Connectable* getConnection(const std::string& name) { return doGetConnection(name); }
    void releaseConnection(Connectable* connection) { doReleaseConnection(connection); }
    Status getCurrentState(std::uint32_t* state) { return doGetCurrentState(state); }
    void persistConnection(Connectable* connection, bool keep) { doPersistConnection(connection, keep); }
    Status getJobString(const char* key, std::string& value) { return doGetJobString(key, value); }
    Status setJobString(const char* key, const char* value) { return doSetJobString(key, value); }

    JobInfo& getJobInfo() { return job_; }
    void setJobInfo(const JobInfo& job) { job_ = job; }
    void setAlertsRegistered(bool registered) { alertsRegistered_ = registered; }

    /// A copy, since alerts change the cache on a transport's thread.
    Data getStoredCache() const { return storedCache_.get(); }
    void setStoredCache(const Data& cache) { storedCache_.set(cache); }
    /// Reads, changes and writes the cache in one step. `edit` must not block.
    void editStoredCache(const std::function<void(Data&)>& edit) { storedCache_.with(edit); }

private:
    /// Who has to agree to a change of a property.
    enum class Keeper { Printer, Library };

    /// `change` edits a property text and answers whether the accessor took the value; it must answer the same for
    /// every text.
    Status changeProperty(const char* descriptor, Keeper keeper, const std::function<Status(std::string&)>& change);

    JobInfo job_;
    std::atomic<bool> alertsRegistered_ = false;
    Guarded<Data> storedCache_;
    /// Keeps the store's order of changes that of the properties here.
    CriticalSection saveLock_;
};

} // namespace tavdex
