#include "devices/sessions/Session.h"

#include "foundation/ScopeExit.h"

namespace tavdex {

Status Session::openDevice(ClientId clientId)
{
    const Status status = device_->doOpen();
    if (status == ERROR_SUCCESS)
        changeOpenCount(clientId, +1);
    return status;
}

Status Session::closeDevice(ClientId clientId, const std::function<void()>& beforeLast)
{
    const OperationLock::Lock lock(operationLock_);
    if (getOpenCount(clientId) == 0)
        return ERROR_INVALID_FUNCTION;

    // Counted first, since the device may call back a client that closes again. A close that throws has not happened.
    const bool last = changeOpenCount(clientId, -1) == 0;
    ScopeExit stillOpen([&] { changeOpenCount(clientId, +1); });
    if (last && beforeLast)
        beforeLast();
    const Status status = device_->doClose();
    stillOpen.dismiss();
    return status;
}

std::uint32_t Session::getOpenCount(ClientId clientId) const
{
    return opens_.with([&](const auto& opens) { return opens.contains(clientId) ? opens.at(clientId) : 0; });
}

std::uint32_t Session::changeOpenCount(ClientId clientId, int change)
{
    return opens_.with([&](auto& opens) {
        const std::uint32_t count = opens[clientId] += change;
        if (count == 0)
            opens.erase(clientId);
        return count;
    });
}

Status JobSession::startOwnedJob(ClientId clientId, const std::function<Status()>& start)
{
    return asOwner(kNobody, [&] {
        const ScopeExit started([this, outer = starter_.exchange(clientId)] { starter_ = outer; });
        const Status status = start();
        if (status == ERROR_SUCCESS) {
            owner_ = clientId;
            ++jobsStarted_;
        }
        return status;
    });
}

Status JobSession::endOwnedJob(const std::function<Status()>& end)
{
    const OperationLock::Lock lock(operationLock());
    const std::uint64_t job = jobsStarted_;
    const Status status = end();
    // Unless a callback has started the next job meanwhile.
    if (jobsStarted_ == job)
        owner_ = kNobody;
    return status;
}

} // namespace tavdex
