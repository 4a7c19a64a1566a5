#pragma once

#include "devices/chain/Discoverer.h"
#include "foundation/Singleton.h"
#include "foundation/sync/Mutex.h"
#include "foundation/sync/OperationLock.h"

#include <list>
#include <map>
#include <optional>
#include <set>

namespace tavdex {

/// Runs the transports' discoverers and acts on what they report: each device is announced to the clients of system
/// notifications, on the reporting thread, and then stored. It hears each discoverer through a listener of its own,
/// and so knows which transport a report comes from. A transport that has a DLL owns the devices stored under its
/// name, and any discoverer may report those of a transport that has none. A report is ignored that names no handle,
/// holds its handle, family or transport more than once, or names another transport's device, by that transport's
/// name or by a handle stored under it.
///
/// Any thread may call it. One discovery runs at a time on the computer, while specific discoveries and cancels run
/// beside it. A client's callback that starts a discovery is answered ERROR_POSSIBLE_DEADLOCK where that discovery
/// would wait for the callback itself, or would repeat the very search that called it.
class DiscoveryManager : public Observer, public Singleton<DiscoveryManager>
{
public:
    using Devices = std::vector<std::string>;

    /// With this element among its parameters, whatever the value, a discovery keeps the devices instead of storing
    /// them.
    static constexpr char kNoPersist[] = "NOPERSIST";

    DiscoveryManager();
    ~DiscoveryManager() override;

    using Observer::doUpdate;
    void doUpdate(Notification& notification) override;

    Status discover(const std::string& transport, const std::string& parameters);
    /// Has the device's own transport find it again.
    Status discoverSpecific(const std::string& deviceProperties);
    Status cancelDiscovery(const std::string& transport, const char* parameters);

    /// Hands out what the last discovery kept, in report order, and forgets it.
    void takeDiscoveredDevices(Devices& devices);
    /// Discovers and takes in one step: `devices` is what this discovery kept, and never another's.
    Status discoverAndTake(const std::string& transport, const std::string& parameters, Devices& devices);

    /// Verifies the network device that the parameters name, if they ask for that. ERROR_NOT_FOUND when it does not
    /// answer, ERROR_NOT_SUPPORTED when it does not support TWAIN. A probe that cannot run stops nothing.
    static Status parseDiscoveryParameters(const std::string& parameters);

private:
    /// One discovery or specific discovery that is under way.
    struct Search
    {
        std::string transport;
        /// The device that a specific discovery looks for.
        std::optional<DeviceHandle> sought;
        /// Where its devices go instead of the stores.
        Devices* kept = nullptr;
        DWORD thread = GetCurrentThreadId();
    };

    enum class Fate { Store, KeepOnly };

    class Turn;
    class Listener;
    class Listening;

    /// What one discoverer is listened to for. Its listener lives as long as the manager, since a detach waits for no
    /// report under way.
    struct Heard
    {
        std::unique_ptr<Listener> listener;
        std::multiset<std::string> transports;
    };

    /// A device that a discoverer reported, while listened to.
    void accept(Discoverer* discoverer, const std::string& deviceProperties);
    /// The transports that the discoverer is listened to for; none as its last search is ending.
    std::multiset<std::string> listenedFor(Discoverer* discoverer);

    Status doCancelDiscovery(const std::string& transport, const char* parameters);
    Fate keepIfWanted(const std::string& deviceProperties);
    bool isInside(const Search& search);
    bool isAnnouncing();

    /// Stands in front of the named mutex, which cannot give way.
    OperationLock turn_;
    Mutex discoveryMutex_;
    Guarded<Devices> kept_;

    /// Guards all below, and the devices that the searches keep. Never held across a search or a client's callback.
    CriticalSection lock_;
    std::list<Search> searches_;
    std::list<DWORD> announcingThreads_;
    /// The transports that calls listen to each discoverer for. Its listener is attached once for all of them.
    std::map<Discoverer*, Heard> listeners_;
};

} // namespace tavdex
