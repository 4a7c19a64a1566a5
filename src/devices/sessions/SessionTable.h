#pragma once

#include "devices/sessions/DeviceFactory.h"

namespace tavdex {

/// The sessions of one device kind that are in use, by handle, each with its count of users. The first user brings a
/// device in from its store, and it leaves with the last. Any thread may call the table.
///
/// Whoever got a session keeps it and its device alive, also when another thread's close has taken it out of the table.
/// A handle that is not there gets the kind's stand-in session: one without a device or, for HIDs, with a blank one.
template <class S>
class SessionTable : public Singleton<SessionTable<S>>
{
public:
    /// One user of a handle, for its scope.
    class User : NonCopyable
    {
    public:
        ~User();

        S* operator->() const { return session_.get(); }
        S& operator*() const { return *session_; }

        /// Lets the user stay counted beyond this scope, until a `release` or a `close`.
        void keep() { table_ = nullptr; }

    private:
        friend SessionTable;

        User(SessionTable* table, DeviceHandle handle, std::shared_ptr<S> session)
            : table_(table), handle_(handle), session_(std::move(session))
        {}

        SessionTable* table_; // null when there is nothing to release
        DeviceHandle handle_;
        std::shared_ptr<S> session_;
    };

    ~SessionTable();

    /// Never null. Counts no user.
    std::shared_ptr<S> find(DeviceHandle handle) const;
    bool contains(DeviceHandle handle) const;
    [[nodiscard]] User acquire(DeviceHandle handle);
    void release(DeviceHandle handle);
    /// Closes one open of the client and releases the user that it kept, whatever the device answers. A client without
    /// an open releases nothing.
    Status close(DeviceHandle handle, ClientId clientId);
    /// With no users yet.
    void add(DeviceHandle handle, std::shared_ptr<S> session);
    /// Appends the handles in ascending order, and answers the list's new length.
    std::size_t listHandles(std::vector<DeviceHandle>& handles) const;

private:
    struct Entry
    {
        std::shared_ptr<S> session;
        std::uint32_t users = 0;
    };

    Status restore(DeviceHandle handle);

    std::map<DeviceHandle, Entry> entries_;
    mutable CriticalSection lock_;
    const std::shared_ptr<S> standIn_ = std::make_shared<S>();
};

extern template class SessionTable<PrinterSession>;
extern template class SessionTable<ScannerSession>;
extern template class SessionTable<HidSession>;
extern template class SessionTable<CardReaderSession>;

} // namespace tavdex
