// tvdxusb1.dll, a transport of the smallest useful sort: it serves one laser printer that lives in memory. The printer
// keeps the bytes of its jobs, and answers each exchange with the bytes of the request. docs/writing-a-plugin.md walks
// through it from top to bottom.

#include "devices/Device.h"
#include "devices/chain/Discoverer.h"
#include "devices/chain/Visitor.h"
#include "foundation/CopyOut.h"
#include "foundation/errors/Exception.h"
#include "foundation/text/Properties.h"
#include "plugins/PluginExports.h"

#include <map>
#include <mutex>

namespace tavdex::memory {
namespace {

// 1. Who the transport is. Only the names USB1 and IPv4 get a DLL, under a fixed file name.

constexpr char kTransportName[] = NYX_TRANSPORT_USB1;
constexpr char kTransportType[] = NYX_LOCAL_TRANSPORT;

// 2. The one printer that it finds. The library stores this text, and hands it back with each connection.

constexpr char kPrinter[] = "<Handle>9</Handle>"
                            "<Device>" NYX_FAMILY_ORV_PRINTER "</Device>"
                            "<Transport>" NYX_TRANSPORT_USB1 "</Transport>"
                            "<Portname>MEMORY1</Portname>";

class MemoryDiscoverer final : public Discoverer
{
public:
    /// Reports on the caller's thread, before it returns.
    Status discover(const std::string& /*parameters*/) override
    {
        notify(std::string(kPrinter));
        return ERROR_SUCCESS;
    }
};

// 3. The connections. The library asks for them by name; this printer has one of each name, which lives as long as the
// DLL. A connection derives from Adapter, so that visitors do their work in `visitAdapter`.

class MemoryConnection final : public Adapter
{
public:
    /// Print data, on "print". A write tells its outcome in its data.
    void write(Data& data) override
    {
        const std::lock_guard lock(mutex_);
        printed_.append(reinterpret_cast<const char*>(data.getData()), data.getSize());
        data.setStatus(ERROR_SUCCESS);
        data.setCount(data.getSize());
    }

    /// The first open and the last close of each connection. Nothing to do for a printer in memory.
    Status doOpen() override { return ERROR_SUCCESS; }
    Status doClose() override { return ERROR_SUCCESS; }

private:
    std::mutex mutex_;
    std::string printed_;
};

class MemoryConnections final : public ConnectionManager
{
public:
    /// `device` is the one that is being opened or used now. It is deleted at its last close, and the next open brings
    /// a new one: a transport that calls up later, from a thread of its own, keeps `device->weak_from_this()`.
    Connectable* getConnection(Device* /*device*/, const std::string& /*properties*/, const std::string& name) override
    {
        const std::lock_guard lock(mutex_);
        return &connections_[name];
    }

    /// They outlive every holder, so a release has nothing to free.
    void releaseConnection(Connectable* /*connection*/) override {}

private:
    std::mutex mutex_;
    std::map<std::string, MemoryConnection> connections_;
};

// 4. The visitors: named operations, sent along a connection. The device is the visitor's node; data, if any, stay the
// caller's, and an answer is written over them.

class Operation final : public Visitor
{
public:
    explicit Operation(std::string name) { setName(std::move(name)); }

    void visitAdapter(Connectable* /*connection*/, Connectable* /*from*/) override
    {
        Data* data = getData();
        if (getName() == "bidiDataVisitor" && data) {
            // The reply goes up to the device before the visit returns, since the library waits for nothing later.
            Data reply(data->bytes());
            getNode()->doAccept(reply);
        } else if (getName() == "getNpaModeVisitor" && data) {
            // Yes: this printer's exchanges are allowed. Four zero bytes would refuse them.
            const std::uint8_t speaksNpa[] = {1, 0, 0, 0};
            data->clear();
            data->append(speaksNpa, sizeof speaksNpa);
        }
        setStatus(ERROR_SUCCESS);
    }
};

class MemoryVisitors final : public VisitorManager
{
public:
    /// Any other name gets the base class's NullVisitor, which answers ERROR_INVALID_FUNCTION: "not handled". One is
    /// "setMaxPacketSizeVisitor", with the printer's limit as a property text, which a printer in memory does not need.
    Visitor* getVisitor(const std::string& name) override
    {
        for (const char* handled : kHandled) {
            if (name == handled)
                return new Operation(name);
        }
        return VisitorManager::getVisitor(name);
    }

    void releaseVisitor(Visitor* visitor) override { delete visitor; }

private:
    static constexpr const char* kHandled[] = {"bidiDataVisitor", "getNpaModeVisitor"};
};

MemoryDiscoverer discoverer;
MemoryConnections connections;
MemoryVisitors visitors;

} // namespace

// 5. The exports. One NyxAddTransport loads and unloads the DLL more than once, so Initialize and Uninitialize may each
// run several times in a process, always in turn.

TAVDEX_PLUGIN_EXPORT Status TransportInitialize()
{
    return ERROR_SUCCESS;
}

TAVDEX_PLUGIN_EXPORT void TransportUninitialize() {}

/// `length` is not read by the library. Here it counts the text with its terminating zero.
TAVDEX_PLUGIN_EXPORT Status TransportGetInfo(char* buffer, std::uint32_t size, std::uint32_t* length)
{
    return statusOf([&] {
        std::string info;
        PropertyAccessor::putString(info, property::Transport, kTransportName);
        PropertyAccessor::putString(info, property::TransportType, kTransportType);
        return copyOut(info, buffer, size, *length);
    });
}

TAVDEX_PLUGIN_EXPORT Status TransportInstall()
{
    return ERROR_SUCCESS;
}

TAVDEX_PLUGIN_EXPORT void TransportUninstall() {}

TAVDEX_PLUGIN_EXPORT ConnectionManager* TransportGetConnectionManager()
{
    return &connections;
}

TAVDEX_PLUGIN_EXPORT VisitorManager* TransportGetVisitorManager()
{
    return &visitors;
}

TAVDEX_PLUGIN_EXPORT Discoverer* TransportGetDiscoverer()
{
    return &discoverer;
}

} // namespace tavdex::memory
