#pragma once

#include "devices/chain/AtomicCounter.h"
#include "devices/chain/Notification.h"
#include "foundation/sync/ReferenceCount.h"

#include <string>

namespace tavdex {

class Device;
class Visitor;

/// A node of a connection: the device stands at the top, and a transport plug-in supplies the nodes below it. Bytes go
/// down through `write` and come up through `doAccept`; a `Visitor` walks the chain through `accept`. All three tell
/// their outcome in the status of their argument, where ERROR_INVALID_FUNCTION means "not handled".
///
/// A node has two counts. `open` and `close` count its users. The `ReferenceCount` counts the holders that want it kept
/// between calls. It owns neither link. The order of the virtual operations is part of the plug-in interface.
class Connectable : public ReferenceCount
{
public:
    /// Side 0 is link 0; any other is link 1.
    virtual Connectable* getLink(int side);
    /// False for a side other than 0 and 1.
    virtual bool setLink(int side, Connectable* node);
    virtual void doAccept(Notification& notification);
    virtual void doAccept(Data& data);
    virtual void accept(Visitor& visitor);
    virtual void forwardToLink0(Visitor& visitor);
    virtual void forwardToLink1(Visitor& visitor);
    virtual void write(Data& data);
    virtual Status doOpen();
    virtual Status doClose();
    virtual void doSetName(std::string name);
    virtual std::string doGetName();
    virtual void setId(std::uint32_t id);
    virtual std::uint32_t getId();

    /// The first successful open calls `doOpen` and the last close `doClose`. Callers keep the two balanced, and
    /// serialize them. A close of a node that is not open answers ERROR_INVALID_HANDLE, calls
    /// nothing, and leaves the count at 0.
    Status open();
    Status close();

    void setName(const std::string& name) { doSetName(name); }
    std::string getName() { return doGetName(); }

private:
    Connectable* links_[2] = {};
    std::string name_;
    std::uint32_t id_ = 0;
    AtomicCounter useCount_{0};
};

/// A node at either end of a chain.
class Adapter : public Connectable
{
public:
    void accept(Visitor& visitor) override;
};

/// Stands in for a connection of a transport that is not installed: everything answers ERROR_INVALID_HANDLE, and it is
/// never open, however often it is closed.
class NullConnectable : public Connectable
{
public:
    NullConnectable();

    static NullConnectable& getInstance();

    using Connectable::doAccept;
    void doAccept(Data& data) override;
    void write(Data& data) override;
    Status doOpen() override;
    Status doClose() override;
};

/// Where a transport hands out its connections, on any thread. They stay the plug-in's: each goes back through
/// `releaseConnection` after use, and must live on while its holder count is above 0.
class ConnectionManager : NonCopyable
{
public:
    virtual ~ConnectionManager() = default;
    virtual Connectable* getConnection(Device* device, const std::string& properties, const std::string& name);
    virtual void releaseConnection(Connectable* connection);
};

/// Stands in for a transport that is not installed: every connection is the one `NullConnectable`.
class NullConnectionManager : public ConnectionManager
{};

} // namespace tavdex
