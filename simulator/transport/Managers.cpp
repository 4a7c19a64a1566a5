#include "simulator/transport/Managers.h"

#include "devices/DeviceProperties.h"
#include "foundation/CopyOut.h"
#include "simulator/devices/Catalog.h"

#include <algorithm>

namespace tavdex::simulator {

Station& Stations::add(const std::string& properties, Courier& courier)
{
    return *stations_.with([&](auto& stations) { return &stations.emplace_back(properties, courier); });
}

std::vector<Station*> Stations::list()
{
    std::vector<Station*> all;
    stations_.with([&](auto& stations) {
        for (Station& station : stations)
            all.push_back(&station);
    });
    return all;
}

Station* Stations::find(DeviceHandle handle)
{
    return stations_.with([&](auto& stations) {
        const auto found = std::ranges::find(stations, handle, &Station::getHandle);
        return found != stations.end() ? &*found : nullptr;
    });
}

Connectable* Connections::getConnection(Device* device, const std::string& properties, const std::string& name)
{
    Station* station = stations_.find(handleOf(properties));
    if (!device || !station)
        return &NullConnectable::getInstance();
    if (!station->lends(name))
        return nullptr;

    return entries_.with([&](auto& entries) {
        auto entry =
            std::ranges::find_if(entries, [&](Entry& it) { return it.connection.isOf(*device, *station, name); });
        if (entry == entries.end()) {
            entries.remove_if(
                [](Entry& it) { return it.connection.isOrphaned() && !it.connection.isOpen() && !it.borrowers; });
            entry = entries.emplace(entries.end(), *device, *station, name);
        }
        ++entry->borrowers;
        entry->connection.setDeviceProperties(properties);
        return &entry->connection;
    });
}

void Connections::releaseConnection(Connectable* connection)
{
    entries_.with([&](auto& entries) {
        for (Entry& entry : entries) {
            if (&entry.connection != connection)
                continue;
            if (entry.borrowers != 0)
                --entry.borrowers;
            else // a laser printer's "print" connection at the end of a job, given back in place of an end of its hold
                entry.connection.release();
        }
    });
}

void Connections::count(Counts& counts)
{
    entries_.with([&](auto& entries) {
        for (const Entry& entry : entries) {
            counts.connections += entry.borrowers;
            counts.openConnections += entry.connection.isOpen();
        }
    });
}

void Connections::clear()
{
    entries_.with([](auto& entries) { entries.clear(); });
}

class Visitors::Operation final : public Visitor
{
public:
    explicit Operation(Visitors& manager) : manager_(manager) {}

    void visitAdapter(Connectable* node, Connectable* /*from*/) override
    {
        Connection& connection = *static_cast<Connection*>(node);
        if (getName() == "openHidVisitor" || getName() == "registerHostVisitor")
            connection.keep(manager_.takeBack(this));
        setStatus(connection.perform(*this));
    }

private:
    Visitors& manager_;
};

Visitor* Visitors::getVisitor(const std::string& name)
{
    std::unique_ptr<Visitor> visitor;
    if (Connection::canPerform(name))
        visitor = std::make_unique<Operation>(*this);
    else
        visitor = std::make_unique<NullVisitor>();

    visitor->setName(name);
    return lent_.with([&](auto& lent) { return lent.emplace_back(std::move(visitor)).get(); });
}

std::unique_ptr<Visitor> Visitors::takeBack(const Visitor* visitor)
{
    return lent_.with([&](auto& lent) {
        std::unique_ptr<Visitor> taken;
        if (const auto found = std::ranges::find(lent, visitor, &std::unique_ptr<Visitor>::get); found != lent.end()) {
            taken = std::move(*found);
            lent.erase(found);
        }
        return taken;
    });
}

void Visitors::count(Counts& counts)
{
    counts.visitors += lent_.with([](auto& lent) { return static_cast<int>(lent.size()); });
}

void Visitors::clear()
{
    lent_.with([](auto& lent) { lent.clear(); });
}

StationDiscoverer::StationDiscoverer(Stations& stations, Probe& probe)
    : stations_(stations), probe_(probe), defaults_(kDiscoveryDefaults)
{}

Status StationDiscoverer::discover(const std::string& parameters)
{
    const std::uint32_t cancelsBefore = cancels_;
    if (const Status status = probe_.admit({"discover", parameters}))
        return status;
    if (cancels_ != cancelsBefore)
        return ERROR_CANCELLED;

    for (Station* station : stations_.list())
        report(*station);
    if (Station* used = stations_.find(parseDecimal(findXmlElement(parameters, kUseDevice).value_or(""))))
        used->use();
    return ERROR_SUCCESS;
}

Status StationDiscoverer::discoverSpecific(const std::string& deviceProperties)
{
    const DeviceHandle handle = handleOf(deviceProperties);
    if (const Status status = probe_.admit({"discoverSpecific", compose(handle), asBytes(deviceProperties)}))
        return status;

    Station* station = stations_.find(handle);
    if (!station || !station->isPluggedIn())
        return ERROR_NOT_FOUND;
    report(*station);
    return ERROR_SUCCESS;
}

Status StationDiscoverer::getDiscoveryDefaults(char* buffer, std::uint32_t size, std::uint32_t* needed)
{
    return needed ? copyOut(defaults_.get(), buffer, size, *needed) : ERROR_INVALID_PARAMETER;
}

Status StationDiscoverer::setDiscoveryDefaults(const char* defaults)
{
    defaults_.set(std::string(orEmpty(defaults)));
    return ERROR_SUCCESS;
}

Status StationDiscoverer::cancelDiscovery(const std::string& parameters)
{
    if (const Status status = probe_.admit({"cancelDiscovery", parameters}))
        return status;
    ++cancels_;
    probe_.release();
    return ERROR_SUCCESS;
}

void StationDiscoverer::report(Station& station)
{
    if (station.isPluggedIn())
        notify(station.getProperties());
}

} // namespace tavdex::simulator
