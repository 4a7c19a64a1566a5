// The exports of a transport plug-in.

#include "foundation/CopyOut.h"
#include "foundation/ScopeExit.h"
#include "foundation/errors/Exception.h"
#include "foundation/text/Properties.h"
#include "simulator/transport/Transport.h"

namespace tavdex::simulator {
namespace {

Transport& transport = *new Transport;

// A process that ends with the plug-in still initialized has had its threads stopped in mid-step: touch nothing then.
const ScopeExit deleteAtUnload([] {
    if (!transport.isInitialized())
        delete &transport;
});

} // namespace

TAVDEX_PLUGIN_EXPORT Status TransportInitialize()
{
    return statusOf([] { return transport.initialize(); });
}

TAVDEX_PLUGIN_EXPORT void TransportUninitialize()
{
    transport.uninitialize();
}

TAVDEX_PLUGIN_EXPORT Status TransportGetInfo(char* buffer, std::uint32_t size, std::uint32_t* length)
{
    std::string info;
    PropertyAccessor::putString(info, property::Transport, kIdentity.name);
    PropertyAccessor::putString(info, property::TransportType, kIdentity.type);
    return copyOut(info, buffer, size, *length);
}

TAVDEX_PLUGIN_EXPORT Status TransportInstall()
{
    return transport.install();
}

TAVDEX_PLUGIN_EXPORT void TransportUninstall()
{
    transport.uninstall();
}

TAVDEX_PLUGIN_EXPORT ConnectionManager* TransportGetConnectionManager()
{
    return &transport.getConnectionManager();
}

TAVDEX_PLUGIN_EXPORT VisitorManager* TransportGetVisitorManager()
{
    return &transport.getVisitorManager();
}

TAVDEX_PLUGIN_EXPORT Discoverer* TransportGetDiscoverer()
{
    return &transport.getDiscoverer();
}

TransportControl* SimulatorGetControl()
{
    return &transport;
}

void SimulatorGetCounts(Counts* counts)
{
    *counts = transport.getCounts();
}

} // namespace tavdex::simulator
