#pragma once

// The three objects that a transport hands to the library. Any thread may call each.

#include "devices/chain/Discoverer.h"
#include "simulator/transport/Connection.h"

#include <list>

namespace tavdex::simulator {

/// The devices that a transport reaches. None is ever taken away.
class Stations
{
public:
    Station& add(const std::string& properties, Courier& courier);
    std::vector<Station*> list();
    /// Null when there is none.
    Station* find(DeviceHandle handle);

private:
    Guarded<std::list<Station>> stations_;
};

/// One connection for each device and name. It lives as long as its device, and so outlasts all holders.
class Connections final : public ConnectionManager
{
public:
    explicit Connections(Stations& stations) : stations_(stations) {}

    Connectable* getConnection(Device* device, const std::string& properties, const std::string& name) override;
    void releaseConnection(Connectable* connection) override;

    void count(Counts& counts);
    void clear();

private:
    struct Entry
    {
        Entry(Device& device, Station& station, const std::string& name) : connection(device, station, name) {}

        Connection connection;
        int borrowers = 0;
    };

    Stations& stations_;
    Guarded<std::list<Entry>> entries_;
};

/// Owns each visitor while it is out, since the library keeps some.
class Visitors final : public VisitorManager
{
public:
    Visitor* getVisitor(const std::string& name) override;
    void releaseVisitor(Visitor* visitor) override { takeBack(visitor); }

    void count(Counts& counts);
    void clear();

private:
    class Operation;

    std::unique_ptr<Visitor> takeBack(const Visitor* visitor);

    Guarded<std::vector<std::unique_ptr<Visitor>>> lent_;
};

/// Reports the stations that are plugged in, on the calling thread.
class StationDiscoverer final : public Discoverer
{
public:
    StationDiscoverer(Stations& stations, Probe& probe);

    Status discover(const std::string& parameters) override;
    Status discoverSpecific(const std::string& deviceProperties) override;
    Status getDiscoveryDefaults(char* buffer, std::uint32_t size, std::uint32_t* needed) override;
    Status setDiscoveryDefaults(const char* defaults) override;
    Status cancelDiscovery(const std::string& parameters) override;

private:
    void report(Station& station);

    Stations& stations_;
    Probe& probe_;
    Guarded<std::string> defaults_;
    std::atomic<std::uint32_t> cancels_ = 0;
};

} // namespace tavdex::simulator
