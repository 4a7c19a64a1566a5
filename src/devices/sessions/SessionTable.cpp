#include "devices/sessions/SessionTable.h"

#include "devices/persistence/DevicePersistence.h"

namespace tavdex {
namespace {

template <class S>
std::unique_ptr<S> makeSession(const std::string& properties)
{
    DeviceFactories& factories = DeviceFactories::getInstance();
    if constexpr (S::kKind == DeviceKind::Printer)
        return factories.doMakePrinter(properties);
    else if constexpr (S::kKind == DeviceKind::Scanner)
        return factories.doMakeScanner(properties);
    else if constexpr (S::kKind == DeviceKind::Hid)
        return factories.doMakeHid(properties);
    else
        return factories.doMakeCardReader(properties);
}

} // namespace

template <class S>
SessionTable<S>::User::~User()
{
    if (table_)
        table_->release(handle_);
}

template <class S>
SessionTable<S>::~SessionTable()
{
    // What clients left open was never closed, so a transport that is still loaded may yet call into it. Those sessions
    // are left behind on purpose.
    for (auto& [handle, entry] : entries_)
        static_cast<void>(new (std::nothrow) std::shared_ptr<S>(std::move(entry.session)));
}

template <class S>
std::shared_ptr<S> SessionTable<S>::find(DeviceHandle handle) const
{
    const CriticalSection::Lock lock(lock_);
    const auto entry = entries_.find(handle);
    return entry != entries_.end() ? entry->second.session : standIn_;
}

template <class S>
bool SessionTable<S>::contains(DeviceHandle handle) const
{
    const CriticalSection::Lock lock(lock_);
    return entries_.contains(handle);
}

template <class S>
typename SessionTable<S>::User SessionTable<S>::acquire(DeviceHandle handle)
{
    const CriticalSection::Lock lock(lock_);
    if (!entries_.contains(handle)) {
        if (restore(handle) != ERROR_SUCCESS)
            return User(nullptr, handle, standIn_);
    } else if constexpr (S::kKind == DeviceKind::CardReader) {
        // A reader stays in the table for as long as it reports to this host, and may be found anew meanwhile.
        if (std::string stored; DevicePersistence::getInstance().read(S::kKind, handle, stored) == ERROR_SUCCESS)
            entries_.at(handle).session->adoptProperties(stored);
    }

    Entry& entry = entries_.at(handle);
    ++entry.users;
    return User(this, handle, entry.session);
}

template <class S>
Status SessionTable<S>::restore(DeviceHandle handle)
{
    std::string properties;
    if (const Status status = DevicePersistence::getInstance().read(S::kKind, handle, properties))
        return status;

    std::unique_ptr<S> session = makeSession<S>(properties);
    if (!session)
        return ERROR_INVALID_HANDLE;
    add(handle, std::move(session));
    return ERROR_SUCCESS;
}

template <class S>
void SessionTable<S>::release(DeviceHandle handle)
{
    std::shared_ptr<S> leaving; // deleted after the lock is released
    const CriticalSection::Lock lock(lock_);
    const auto entry = entries_.find(handle);
    if (entry != entries_.end() && entry->second.users-- <= 1) {
        leaving = std::move(entry->second.session);
        entries_.erase(entry);
    }
}

template <class S>
Status SessionTable<S>::close(DeviceHandle handle, ClientId clientId)
{
    const std::shared_ptr<S> session = find(handle);
    const OperationLock::Lock lock(session->operationLock_);
    // Asked once only: opens take no lock, so the session might find one that has come since, and close it unreleased.
    if (session->getOpenCount(clientId) == 0)
        return session->hasDevice() ? ERROR_INVALID_FUNCTION : ERROR_INVALID_HANDLE;

    const Status status = session->close(clientId);
    if (session != standIn_)
        release(handle);
    return status;
}

template <class S>
void SessionTable<S>::add(DeviceHandle handle, std::shared_ptr<S> session)
{
    const CriticalSection::Lock lock(lock_);
    entries_[handle] = {std::move(session)};
}

template <class S>
std::size_t SessionTable<S>::listHandles(std::vector<DeviceHandle>& handles) const
{
    const CriticalSection::Lock lock(lock_);
    for (const auto& [handle, entry] : entries_)
        handles.push_back(handle);
    return handles.size();
}

template class SessionTable<PrinterSession>;
template class SessionTable<ScannerSession>;
template class SessionTable<HidSession>;
template class SessionTable<CardReaderSession>;

} // namespace tavdex
