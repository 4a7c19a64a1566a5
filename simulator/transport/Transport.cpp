#include "simulator/transport/Transport.h"

#include "simulator/devices/Catalog.h"

namespace tavdex::simulator {

Transport::Transport()
{
    for (const CatalogEntry& entry : kCatalog) {
        if (entry.machine.transport == kIdentity.name)
            addDevice(describe(entry));
    }
}

Status Transport::initialize()
{
    const CriticalSection::Lock lock(lifeLock_);
    if (const Status status = probe_.admit({"initialize"})) {
        // That is where the library looks for the reason.
        SetLastError(status);
        return status;
    }

    calls_.with([](Counts& calls) { ++calls.initialized; });
    if (users_++ == 0)
        courier_.start();
    return ERROR_SUCCESS;
}

void Transport::uninitialize()
{
    const CriticalSection::Lock lock(lifeLock_);
    probe_.admit({"uninitialize"});
    calls_.with([](Counts& calls) { ++calls.uninitialized; });
    if (--users_ != 0)
        return;

    // First, so that no event finds a listener any more. A weak pointer must not outlive the library's code either.
    connections_.clear();
    visitors_.clear();
    courier_.stop();
}

Status Transport::install()
{
    calls_.with([](Counts& calls) { ++calls.installed; });
    return probe_.admit({"install"});
}

void Transport::uninstall()
{
    calls_.with([](Counts& calls) { ++calls.uninstalled; });
    probe_.admit({"uninstall"});
}

Counts Transport::getCounts()
{
    Counts counts = calls_.get();
    connections_.count(counts);
    visitors_.count(counts);
    return counts;
}

std::vector<DeviceControl*> Transport::getDevices()
{
    const std::vector<Station*> stations = stations_.list();
    return {stations.begin(), stations.end()};
}

} // namespace tavdex::simulator
