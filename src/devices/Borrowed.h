#pragma once

// What a device borrows from its transport, given back at the end of the scope.

#include "devices/Device.h"
#include "devices/chain/Visitor.h"
#include "foundation/errors/Exception.h"

namespace tavdex {

/// The names under which transports hand out connections.
namespace connection {
inline constexpr char Alert[] = "alert";
inline constexpr char Bidi[] = "bidi";
inline constexpr char Cache[] = "cache";
inline constexpr char Configuration[] = "configuration";
inline constexpr char Print[] = "print";
inline constexpr char Report[] = "report";
inline constexpr char ScanBidi[] = "scanBidi";
inline constexpr char ScanData[] = "scanData";
inline constexpr char ScanHttpPost[] = "scanHttpPost";
} // namespace connection

/// A named connection of a device of any kind, or one that the device has open or keeps, borrowed again from the
/// manager that lent it.
template <class Kind>
class BorrowedConnection : NonCopyable
{
public:
    BorrowedConnection(Kind& device, const std::string& name) : device_(device), connection_(device.getConnection(name))
    {}

    BorrowedConnection(Kind& device, Connectable& own)
        : device_(device), connection_(&own), borrowed_(device.borrowAgain(own))
    {}

    ~BorrowedConnection()
    {
        if (borrowed_)
            ignoreFailure([&] { device_.releaseConnection(connection_); });
    }

    Connectable& operator*() const { return *connection_; }
    Connectable* operator->() const { return connection_; }
    Connectable* get() const { return connection_; }

    /// Counted as the device's, so that the close that goes with it finds this very connection.
    Status open() const { return device_.openConnection(*connection_); }
    Status close() const { return device_.closeConnection(*connection_); }

    /// Asks the transport to keep the connection after it is given back, or no longer to.
    void persist(bool keep) const { device_.persistConnection(connection_, keep); }

private:
    Kind& device_;
    Connectable* connection_;
    bool borrowed_ = true;
};

/// Ends one use and one hold of a connection that the device opened and kept earlier, and answers the status of the
/// close; 0 when there is none. It does not throw, so that no transport can keep a device from leaving the state that
/// needed the connection.
template <class Kind>
Status closeAndUnpersist(Kind& device, Connectable* opened)
{
    return !opened ? ERROR_SUCCESS : statusOf([&] {
        const BorrowedConnection kept(device, *opened);
        const Status status = statusOf([&] { return kept.close(); });
        kept.persist(false);
        return status;
    });
}

/// The same, for the connection of that name that the device has open.
template <class Kind>
Status closeAndUnpersist(Kind& device, const char* connectionName)
{
    return closeAndUnpersist(device, device.findOpenConnection(connectionName));
}

/// Ends one hold that the device has on a connection: that one, or the first of that name. Without one, nothing.
template <class Kind>
void unpersist(Kind& device, Connectable* kept)
{
    if (kept)
        ignoreFailure([&] { BorrowedConnection(device, *kept).persist(false); });
}

template <class Kind>
void unpersist(Kind& device, const char* connectionName)
{
    unpersist(device, device.findKeptConnection(connectionName));
}

/// A named visitor of a device's transport, with the device as its node.
class BorrowedVisitor : NonCopyable
{
public:
    BorrowedVisitor(Device& device, const std::string& name);
    ~BorrowedVisitor();

    Visitor* operator->() const { return visitor_; }

    /// Lets the connection accept the visitor, and answers the visitor's status.
    Status sendThrough(Connectable& connection);
    /// The same, with a request. The transport may leave a reply in it.
    Status sendThrough(Connectable& connection, Data& data);

    /// For the visitors that transports do not expect back.
    void abandon() { manager_ = nullptr; }

private:
    Device& device_;
    VisitorManager* manager_;
    Visitor* visitor_;
    NullVisitor standIn_;
};

} // namespace tavdex
