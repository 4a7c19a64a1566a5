#pragma once

#include "devices/Device.h"
#include "devices/DeviceKind.h"
#include "foundation/sync/OperationLock.h"

#include <map>
#include <optional>

namespace tavdex {

/// Binds one device, which it owns, to the clients that use it, and counts their opens. The device sees every open and
/// close and keeps its own total. Any client thread may call it.
///
/// A session without a device answers ERROR_INVALID_HANDLE to everything: that is where unknown handles end up.
class Session : NonCopyable
{
public:
    virtual ~Session() = default;

    bool hasDevice() const { return device_ != nullptr; }
    /// Empty without a device.
    std::string getProperties() const { return device_ ? device_->getProperties() : ""; }

protected:
    explicit Session(std::shared_ptr<Device> device) : device_(std::move(device)) {}

    template <class Kind>
    Kind& deviceAs() const
    {
        return static_cast<Kind&>(*device_);
    }

    /// The frame of every public entry: calls one of the kind's virtual operations, if there is a device. `Result`
    /// is `Status` or `void`.
    template <class Result, class Kind, class... Parameters, class... Arguments>
    Result enter(Result (Kind::*operation)(Parameters...), Arguments&&... arguments)
    {
        if (!device_)
            return static_cast<Result>(ERROR_INVALID_HANDLE);
        return (static_cast<Kind*>(this)->*operation)(std::forward<Arguments>(arguments)...);
    }

    std::uint32_t getOpenCount(ClientId clientId) const;
    Status openDevice(ClientId clientId);
    /// ERROR_INVALID_FUNCTION for a client that has no open. `beforeLast` runs ahead of a client's last close.
    Status closeDevice(ClientId clientId, const std::function<void()>& beforeLast = {});

    /// Serializes closes and the steps of a job. Taken before the device's state lock.
    OperationLock& operationLock() { return operationLock_; }

private:
    template <class>
    friend class SessionTable;

    /// Answers the client's new count.
    std::uint32_t changeOpenCount(ClientId clientId, int change);

    std::shared_ptr<Device> device_;
    Guarded<std::map<ClientId, std::uint32_t>> opens_;
    OperationLock operationLock_;
};

/// A session whose device runs one job at a time, for the client that started it.
class JobSession : public Session
{
public:
    /// The owner while there is no job.
    static constexpr ClientId kNobody = 0;

    /// ERROR_ACCESS_DENIED unless the client is the owner, and stays so for all of `step`.
    template <class Step>
    Status asOwner(ClientId clientId, Step step)
    {
        // Asked before the lock too, so that a stranger does not wait behind a slow device for its refusal.
        // The client whose start is under way is no stranger: the device may already have called it back.
        if (!isStarting(clientId) && !isOwner(clientId))
            return ERROR_ACCESS_DENIED;
        const OperationLock::Lock lock(operationLock());
        return isOwner(clientId) ? step() : ERROR_ACCESS_DENIED;
    }

protected:
    using Session::Session;

    bool isOwner(ClientId clientId) const { return owner_ == clientId; }
    /// Whether that client's start of a job is under way. Under the operation lock, the caller is then its callback.
    bool isStarting(ClientId clientId) const { return clientId != kNobody && starter_ == clientId; }

    /// ERROR_ACCESS_DENIED while a job is owned, also to its owner. Otherwise a successful `start` makes the owner.
    Status startOwnedJob(ClientId clientId, const std::function<Status()>& start);
    /// Runs `end`, and clears the owner whatever it answers.
    Status endOwnedJob(const std::function<Status()>& end);

private:
    std::atomic<ClientId> owner_ = kNobody;
    std::atomic<ClientId> starter_ = kNobody;
    std::uint64_t jobsStarted_ = 0; // under the operation lock
};

/// The session of a device family: one of a kind, holding a new device of that family.
template <class KindSession, class FamilyDevice>
class FamilySession : public KindSession
{
public:
    FamilySession() : KindSession(std::make_shared<FamilyDevice>()) {}
};

} // namespace tavdex
