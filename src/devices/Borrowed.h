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

/// A named connection of a device of any kind.
template <class Kind>
class BorrowedConnection : NonCopyable
{
public:
    BorrowedConnection(Kind& device, const std::string& name) : device_(device), connection_(device.getConnection(name))
    {}

    ~BorrowedConnection()
    {
        ignoreFailure([&] { device_.releaseConnection(connection_); });
    }

    Connectable& operator*() const { return *connection_; }
    Connectable* operator->() const { return connection_; }
    Connectable* get() const { return connection_; }

    /// Asks the transport to keep the connection after it is given back, or no longer to.
    void persist(bool keep) const { device_.persistConnection(connection_, keep); }

private:
    Kind& device_;
    Connectable* connection_;
};

/// Ends one use and one hold of a connection that was opened and persisted earlier, and answers the status of the
/// close. It does not throw, so that no transport can keep a device from leaving the state that needed the connection.
template <class Kind>
Status closeAndUnpersist(Kind& device, const char* connectionName)
{
    return statusOf([&] {
        const BorrowedConnection kept(device, connectionName);
        const Status status = statusOf([&] { return kept->close(); });
        kept.persist(false);
        return status;
    });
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
