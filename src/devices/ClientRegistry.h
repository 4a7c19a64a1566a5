#pragma once

#include "devices/DeliveryGate.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tavdex {

/// The handle of registrations that are not about one device.
inline constexpr DeviceHandle kAllDevices = 0;

/// Who is to be called for one kind of event: at most one `Record` per device and client. A registry is filled either
/// by `replace` or by `addOnce`, which also decides the order of the calls.
///
/// Any thread may change it at any time, also from inside a callback. A delivery under way leaves out whoever has
/// unregistered before their turn, and whoever registered after it began. It neither allocates nor, unless it has to
/// wait at the gate, makes a system call.
template <class Record>
class ClientRegistry : NonCopyable
{
public:
    /// Callbacks run under no lock, so one may still be running when its `remove` returns.
    ClientRegistry() = default;
    /// Deliveries and changes pass through `gate`, which must outlive the registry.
    explicit ClientRegistry(DeliveryGate& gate) : gate_(&gate) {}

    /// A client's latest registration holds. Clients are called in the order of their ids.
    void replace(DeviceHandle handle, ClientId clientId, const Record& record)
    {
        change([&] {
            if (const auto entry = find(handle, clientId); entry != entries_.end())
                entry->second.record = record;
            else
                entries_.emplace(Position{handle, clientId}, Entry{clientId, record, ++lastSerial_});
        });
    }

    /// A client's first registration holds. Clients are called in the order in which they came.
    void addOnce(DeviceHandle handle, ClientId clientId, const Record& record)
    {
        change([&] { append(handle, clientId, record); });
    }

    /// An `addOnce` for every client of any device, by ascending id, with its record of the highest handle.
    void addEveryClientTo(DeviceHandle handle)
    {
        change([&] {
            std::map<ClientId, Record> clients;
            for (const auto& [position, entry] : entries_)
                clients.insert_or_assign(entry.clientId, entry.record);
            for (const auto& [clientId, record] : clients)
                append(handle, clientId, record);
        });
    }

    /// False for a client that was not registered.
    bool remove(DeviceHandle handle, ClientId clientId)
    {
        bool found = false;
        change([&] {
            const auto entry = find(handle, clientId);
            found = entry != entries_.end();
            if (found)
                entries_.erase(entry);
        });
        return found;
    }

    void clear()
    {
        change([&] { entries_.clear(); });
    }

    /// The device's records as they are now, in the order of the calls.
    std::vector<Record> copyRecords(DeviceHandle handle)
    {
        std::vector<Record> records;
        const CriticalSection::Lock lock(lock_);
        for (auto entry = entries_.lower_bound({handle, 0}); isOf(handle, entry); ++entry)
            records.push_back(entry->second.record);
        return records;
    }

    /// Runs `call(clientId, record)` for each client of the device.
    template <class Call>
    void deliver(DeviceHandle handle, Call call)
    {
        const auto everyone = [](const Record&) { return true; };
        deliverIf(handle, everyone, call);
    }

    /// The same for those that `select(record)` picks. It runs under the registry's lock, and may change the record.
    template <class Select, class Call>
    void deliverIf(DeviceHandle handle, Select select, Call call)
    {
        std::optional<DeliveryGate::Delivery> delivery;
        if (gate_)
            delivery.emplace(*gate_, handle);

        Position position{handle, 0};
        const Serial newest = getLastSerial();
        while (const std::optional<Entry> entry = advance(position, newest, select))
            call(entry->clientId, entry->record);
    }

private:
    /// Numbers the registrations as they come.
    using Serial = std::uint64_t;

    struct Position
    {
        DeviceHandle handle;
        std::uint64_t rank; // the client id or the serial

        bool operator<(const Position& other) const
        {
            return std::pair(handle, rank) < std::pair(other.handle, other.rank);
        }
    };

    struct Entry
    {
        ClientId clientId;
        Record record;
        Serial serial;
    };

    using Entries = std::map<Position, Entry>;

    template <class Edit>
    void change(Edit edit)
    {
        std::optional<DeliveryGate::Change> turn;
        if (gate_)
            turn.emplace(*gate_);
        const CriticalSection::Lock lock(lock_);
        edit();
    }

    typename Entries::iterator find(DeviceHandle handle, ClientId clientId)
    {
        for (auto entry = entries_.lower_bound({handle, 0}); isOf(handle, entry); ++entry) {
            if (entry->second.clientId == clientId)
                return entry;
        }
        return entries_.end();
    }

    bool isOf(DeviceHandle handle, typename Entries::const_iterator entry) const
    {
        return entry != entries_.end() && entry->first.handle == handle;
    }

    void append(DeviceHandle handle, ClientId clientId, const Record& record)
    {
        if (find(handle, clientId) != entries_.end())
            return;
        const Serial serial = ++lastSerial_;
        entries_.emplace(Position{handle, serial}, Entry{clientId, record, serial});
    }

    Serial getLastSerial()
    {
        const CriticalSection::Lock lock(lock_);
        return lastSerial_;
    }

    /// Copies the next entry to call, and moves `position` past it. Unlike an iterator, a position survives whatever a
    /// callback does to the registry.
    template <class Select>
    std::optional<Entry> advance(Position& position, Serial newest, Select& select)
    {
        const CriticalSection::Lock lock(lock_);
        for (auto entry = entries_.lower_bound(position); isOf(position.handle, entry); ++entry) {
            if (entry->second.serial <= newest && select(entry->second.record)) {
                position.rank = entry->first.rank + 1;
                return entry->second;
            }
        }
        return std::nullopt;
    }

    DeliveryGate* gate_ = nullptr;
    CriticalSection lock_;
    Entries entries_;
    Serial lastSerial_ = 0;
};

} // namespace tavdex
