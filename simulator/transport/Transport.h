#pragma once

#include "simulator/transport/Managers.h"

namespace tavdex::simulator {

struct TransportIdentity
{
    std::string_view name;
    std::string_view type;
};

/// All that the two DLLs differ in.
extern const TransportIdentity kIdentity;

/// The plug-in: one for each DLL, from its load until it is freed. Threads, connections and visitors exist only while
/// it is initialized.
class Transport final : public TransportControl
{
public:
    Transport();

    /// A process may hold several copies of the library, each of which calls these. The first and the last count.
    Status initialize();
    void uninitialize();
    bool isInitialized() const { return users_ != 0; }

    Status install();
    void uninstall();

    ConnectionManager& getConnectionManager() { return connections_; }
    VisitorManager& getVisitorManager() { return visitors_; }
    Discoverer& getDiscoverer() { return discoverer_; }

    Counts getCounts();
    ProbeControl& getProbe() override { return probe_; }
    std::vector<DeviceControl*> getDevices() override;
    DeviceControl* findDevice(DeviceHandle handle) override { return stations_.find(handle); }
    DeviceControl& addDevice(const std::string& properties) override { return stations_.add(properties, courier_); }

private:
    CriticalSection lifeLock_;
    std::atomic<int> users_ = 0;
    Guarded<Counts> calls_;
    Probe probe_;
    Courier courier_;
    Stations stations_;
    Connections connections_{stations_};
    Visitors visitors_;
    StationDiscoverer discoverer_{stations_, probe_};
};

} // namespace tavdex::simulator
