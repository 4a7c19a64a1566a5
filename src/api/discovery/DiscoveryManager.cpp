#include "api/discovery/DiscoveryManager.h"

#include "api/callbacks/SystemNotificationManager.h"
#include "devices/DeviceProperties.h"
#include "devices/Upcalls.h"
#include "devices/sessions/DeviceFactory.h"
#include "foundation/log/Log.h"
#include "foundation/registry/Localize.h"
#include "foundation/sync/ServiceScope.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"
#include "plugins/transports/Transports.h"

#include <algorithm>

namespace tavdex {
namespace {

/// Keeps an item in a list that `lock` guards, for its scope.
template <class Item>
class Listed : NonCopyable
{
public:
    Listed(CriticalSection& lock, std::list<Item>& list, const Item& item) : lock_(lock), list_(list)
    {
        const CriticalSection::Lock held(lock_);
        place_ = list_.insert(list_.end(), item);
    }

    ~Listed()
    {
        const CriticalSection::Lock held(lock_);
        list_.erase(place_);
    }

private:
    CriticalSection& lock_;
    std::list<Item>& list_;
    typename std::list<Item>::iterator place_;
};

} // namespace

/// This process's turn to discover. False for a callback that gave way.
class DiscoveryManager::Turn : tavdex::NonCopyable
{
public:
    explicit Turn(DiscoveryManager& manager) : turn_(manager.turn_)
    {
        // Another thread's discovery waits for this announcement, and does so inside a plug-in, where no lock sees it.
        taken_ = manager.isAnnouncing() ? turn_.tryEnter() : turn_.enterOrGiveWay();
    }

    ~Turn()
    {
        if (taken_)
            turn_.leave();
    }

    explicit operator bool() const { return taken_; }

private:
    OperationLock& turn_;
    bool taken_;
};

/// Hears one discoverer for the manager, which so learns where each report comes from.
class DiscoveryManager::Listener final : public Observer
{
public:
    Listener(DiscoveryManager& manager, Discoverer* discoverer)
        : Observer(Lifetime::LongLived), manager_(manager), discoverer_(discoverer)
    {}

    using Observer::doUpdate;
    void doUpdate(Notification& notification) override { manager_.doUpdate(notification); }
    void doUpdate(const std::string& deviceProperties) override { manager_.accept(discoverer_, deviceProperties); }

private:
    DiscoveryManager& manager_;
    Discoverer* discoverer_;
};

/// Keeps the manager listening to a transport's discoverer for its scope. Scopes that overlap share one attachment, or
/// each device would be reported once for each of them.
class DiscoveryManager::Listening : tavdex::NonCopyable
{
public:
    Listening(DiscoveryManager& manager, const std::string& transport)
        : manager_(manager), discoverer_(Transports::getInstance().borrowDiscoverer(transport)), transport_(transport)
    {
        const CriticalSection::Lock lock(manager_.lock_);
        Heard& heard = manager_.listeners_[discoverer_.get()];
        if (!heard.listener)
            heard.listener = std::make_unique<Listener>(manager_, discoverer_.get());
        if (heard.transports.empty())
            heard.listener->attachTo(discoverer_.get());
        heard.transports.insert(transport_);
    }

    ~Listening()
    {
        const CriticalSection::Lock lock(manager_.lock_);
        Heard& heard = manager_.listeners_[discoverer_.get()];
        heard.transports.erase(heard.transports.find(transport_));
        if (heard.transports.empty())
            ignoreFailure([&] { heard.listener->detachFrom(discoverer_.get()); });
    }

    Discoverer* operator->() const { return discoverer_.get(); }

private:
    DiscoveryManager& manager_;
    std::shared_ptr<Discoverer> discoverer_;
    std::string transport_;
};

DiscoveryManager::DiscoveryManager()
    : Observer(Lifetime::LongLived),
      discoveryMutex_(false, Localize::getInstance().getLocalId() + "discoveryMutex", true)
{}

DiscoveryManager::~DiscoveryManager() = default;

Status DiscoveryManager::discover(const std::string& transport, const std::string& parameters)
{
    Devices found;
    const Search search{transport, std::nullopt, findXmlElement(parameters, kNoPersist) ? &found : nullptr};
    const Turn turn(*this);
    if (!turn || isInside(search))
        return ERROR_POSSIBLE_DEADLOCK;

    const InterProcessLock computerWide(discoveryMutex_);
    if (const Status status = parseDiscoveryParameters(parameters))
        return status;

    kept_.set({});
    const Status status = [&] {
        const Listed underWay(lock_, searches_, search);
        return Listening(*this, transport)->discover(parameters);
    }();
    kept_.set(found);
    return status;
}

Status DiscoveryManager::discoverSpecific(const std::string& deviceProperties)
{
    const TracedCall trace("DiscoveryManager::discoverSpecific()");
    Search search{"", handleOf(deviceProperties)};
    if (const Status status = PropertyAccessor::getString(deviceProperties, property::Transport, search.transport))
        return status;
    if (isInside(search))
        return ERROR_POSSIBLE_DEADLOCK;

    const Listed underWay(lock_, searches_, search);
    return Listening(*this, search.transport)->discoverSpecific(deviceProperties);
}

Status DiscoveryManager::cancelDiscovery(const std::string& transport, const char* parameters)
{
    return doCancelDiscovery(transport, parameters);
}

Status DiscoveryManager::doCancelDiscovery(const std::string& transport, const char* parameters)
{
    const TracedCall trace("DiscoveryManager::doCancelDiscovery()");
    return Listening(*this, transport)->cancelDiscovery(std::string(orEmpty(parameters)));
}

void DiscoveryManager::takeDiscoveredDevices(Devices& devices)
{
    devices = kept_.with([](Devices& kept) { return std::exchange(kept, {}); });
}

Status DiscoveryManager::discoverAndTake(const std::string& transport, const std::string& parameters, Devices& devices)
{
    devices.clear();
    const Turn turn(*this);
    if (!turn)
        return ERROR_POSSIBLE_DEADLOCK;

    // A discovery that the probe stops leaves the list as it finds it.
    kept_.set({});
    const Status status = discover(transport, parameters);
    takeDiscoveredDevices(devices);
    return status;
}

void DiscoveryManager::doUpdate(Notification& notification)
{
    const ServiceScope services;
    if (!services)
        return;
    const Listed announcing(lock_, announcingThreads_, GetCurrentThreadId());
    SystemNotificationManager::getInstance().accept(notification);
}

void DiscoveryManager::accept(Discoverer* discoverer, const std::string& deviceProperties)
{
    const ServiceScope services;
    if (!services || !isOwnReport(discoverer, deviceProperties))
        return;

    Notification found(NYX_CATEGORY_DISCOVERY, NYX_DEVICE_FOUND, Data(deviceProperties));
    found.setHandle(handleOf(deviceProperties));
    // Decided first: by the time the clients are done, other searches may be under way.
    const Fate fate = keepIfWanted(deviceProperties);
    doUpdate(found);

    if (fate == Fate::Store) {
        if (const auto device = DeviceFactories::getInstance().doMakeDevice(deviceProperties))
            device->persist();
    }
}

/// A device is known by its handle, and reached by the transport that found it. Whatever else a transport reports
/// would take another device's place, or appear where no client can name it.
bool DiscoveryManager::isOwnReport(Discoverer* discoverer, const std::string& deviceProperties)
{
    const DeviceHandle handle = handleOf(deviceProperties);
    const std::string transport = PropertyAccessor::findString(deviceProperties, property::Transport).value_or("");
    std::string listenedFor;
    {
        const CriticalSection::Lock lock(lock_);
        // None when the report came as its search was ending.
        const auto heard = listeners_.find(discoverer);
        if (heard != listeners_.end() && !heard->second.transports.empty()) {
            const std::multiset<std::string>& transports = heard->second.transports;
            if (handle != 0 && transports.contains(transport))
                return true;
            listenedFor = *transports.begin();
        }
    }
    logDetail("DiscoveryManager: ignored a report of handle=", handle, " transport=", transport, " from ", listenedFor);
    return false;
}

/// A report does not say which search it answers. Its thread tells, or failing that, its transport and its handle.
DiscoveryManager::Fate DiscoveryManager::keepIfWanted(const std::string& deviceProperties)
{
    const CriticalSection::Lock lock(lock_);
    const auto innermost = [&](auto matches) -> const Search* {
        const auto found = std::find_if(searches_.rbegin(), searches_.rend(), matches);
        return found != searches_.rend() ? &*found : nullptr;
    };
    const auto transport = PropertyAccessor::findString(deviceProperties, property::Transport);
    const DeviceHandle handle = handleOf(deviceProperties);

    const Search* answered = innermost([](const Search& s) { return s.thread == GetCurrentThreadId(); });
    bool alsoSought = false;
    if (!answered) {
        answered = innermost([&](const Search& s) { return !s.sought && s.transport == transport; });
        // That may be the answer to either, so both get it.
        alsoSought = innermost([&](const Search& s) { return s.sought == handle && s.transport == transport; });
    }
    if (!answered)
        answered = innermost([&](const Search& s) { return s.transport == transport; });
    if (!answered)
        answered = innermost([](const Search& s) { return !s.sought; });

    if (!answered || !answered->kept)
        return Fate::Store;
    answered->kept->push_back(deviceProperties);
    return alsoSought ? Fate::Store : Fate::KeepOnly;
}

/// Whether the calling thread is inside that very search, whose reports would then start it again without end.
bool DiscoveryManager::isInside(const Search& search)
{
    const CriticalSection::Lock lock(lock_);
    return std::ranges::any_of(searches_, [&](const Search& outer) {
        return outer.thread == search.thread && outer.transport == search.transport && outer.sought == search.sought;
    });
}

bool DiscoveryManager::isAnnouncing()
{
    const CriticalSection::Lock lock(lock_);
    return std::ranges::count(announcingThreads_, GetCurrentThreadId()) != 0;
}

Status upcall::discoverSpecific(const std::string& deviceProperties)
{
    return DiscoveryManager::getInstance().discoverSpecific(deviceProperties);
}

} // namespace tavdex
