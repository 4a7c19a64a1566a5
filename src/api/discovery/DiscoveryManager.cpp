#include "api/discovery/DiscoveryManager.h"

#include "api/callbacks/SystemNotificationManager.h"
#include "devices/DeviceProperties.h"
#include "devices/Upcalls.h"
#include "devices/persistence/DevicePersistence.h"
#include "devices/sessions/DeviceFactory.h"
#include "foundation/log/Log.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/PersistenceStore.h"
#include "foundation/sync/ServiceScope.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"
#include "plugins/transports/Transports.h"

#include <algorithm>

namespace tavdex {
namespace {

/// The transports that a discoverer is listened to for.
using Reporters = std::multiset<std::string>;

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

/// Whether the text holds no tag of that name, in any form that the element code takes for one.
bool holdsNoTag(std::string text, std::string_view name)
{
    const std::string before = text;
    removeEveryXmlElement(text, name);
    return text == before;
}

/// Whether the text holds that element once, in a form that its readers take, and no other tag of its name, within its
/// value or beside it.
bool holdsOnce(const std::string& text, std::string_view name)
{
    const auto value = findXmlElement(text, name);
    if (!value)
        return false;
    // The value stands between the element's opening tag and its plain closing one. When the opening tag's attributes
    // hold a '<', the cut begins too late, and what it leaves of that tag counts as another.
    const std::size_t valueBegin = value->data() - text.data();
    const std::size_t begin = text.rfind('<', valueBegin - 1);
    const std::size_t end = valueBegin + value->size() + XmlTag(name).closing.size();
    return holdsNoTag(text.substr(0, begin) + text.substr(end), name) && holdsNoTag(std::string(*value), name);
}

/// A reader that took another copy of the handle, the family or the transport would see another device.
bool namesItselfOnce(const std::string& deviceProperties)
{
    return std::ranges::all_of(kIdentity, [&](const char* descriptor) {
        const std::string_view name = PropertyAccessor::nameOf(descriptor).value_or("");
        return holdsNoTag(deviceProperties, name) || holdsOnce(deviceProperties, name);
    });
}

/// Whether a discoverer that is listened to for those transports may report a device of that one. A transport that has
/// a DLL owns the devices stored under its name: its discoverer alone reports them, under that name or another. A
/// transport without one is reached by no DLL, so any discoverer may report its devices.
bool mayReport(const Reporters& reporters, const std::string& transport)
{
    return !Transports::hasModule(transport) || reporters.contains(transport);
}

/// A transport that owns the handle, in the store that the device goes to, and is not the reporters' to report; every
/// store counts for a family that no factory makes.
std::optional<std::string> foreignOwner(const Reporters& reporters, const std::string& deviceProperties)
{
    const std::optional<DeviceKind> kind = DeviceFactories::getInstance().kindOf(deviceProperties);
    const std::vector<DeviceKind> stores =
        kind ? std::vector{*kind}
             : std::vector{DeviceKind::Printer, DeviceKind::Scanner, DeviceKind::Hid, DeviceKind::CardReader};
    const DeviceHandle handle = handleOf(deviceProperties);
    for (const DeviceKind kind : stores) {
        std::string stored;
        if (DevicePersistence::getInstance().read(kind, handle, stored) != ERROR_SUCCESS)
            continue;
        if (std::string owner = Transports::transportOf(stored); !mayReport(reporters, owner))
            return owner;
    }
    return std::nullopt;
}

void logIgnored(const std::string& deviceProperties, const Reporters& reporters, std::string_view why)
{
    logDetail("DiscoveryManager: ignored a report of handle=", handleOf(deviceProperties),
              " transport=", Transports::transportOf(deviceProperties), " from ",
              reporters.empty() ? "" : *reporters.begin(), ": ", why);
}

/// A device is known by its handle, and reached by its transport. Whatever else a discoverer reports would take another
/// device's place, or appear where no client can name it.
bool isOwnReport(const Reporters& reporters, const std::string& deviceProperties)
{
    const std::string transport = Transports::transportOf(deviceProperties);
    std::string refusal;
    if (reporters.empty())
        refusal = "it came as its search was ending";
    else if (!namesItselfOnce(deviceProperties))
        refusal = "it names its device more than once";
    else if (handleOf(deviceProperties) == 0 || transport.empty())
        refusal = "it names no device";
    else if (!mayReport(reporters, transport))
        refusal = "that transport reports its own devices";
    else if (const auto owner = foreignOwner(reporters, deviceProperties))
        refusal = "the handle is stored for " + *owner;
    if (refusal.empty())
        return true;
    logIgnored(deviceProperties, reporters, refusal);
    return false;
}

/// The clients' callbacks have run since the report was looked at, and another process may have stored the handle
/// meanwhile: looked at again, and stored, in one turn of the stores.
void store(const Reporters& reporters, const std::string& deviceProperties)
{
    const std::unique_ptr<Device> device = DeviceFactories::getInstance().doMakeDevice(deviceProperties);
    if (!device)
        return;
    const InterProcessLock stores = PersistenceStore::getInstance().lock();
    if (const auto owner = foreignOwner(reporters, deviceProperties))
        logIgnored(deviceProperties, reporters, "the handle was stored for " + *owner + " as it was announced");
    else
        device->persist();
}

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
    if (!services)
        return;
    const Reporters reporters = listenedFor(discoverer);
    if (!isOwnReport(reporters, deviceProperties))
        return;

    Notification found(NYX_CATEGORY_DISCOVERY, NYX_DEVICE_FOUND, Data(deviceProperties));
    found.setHandle(handleOf(deviceProperties));
    // Decided first: by the time the clients are done, other searches may be under way.
    const Fate fate = keepIfWanted(deviceProperties);
    doUpdate(found);

    if (fate == Fate::Store)
        store(reporters, deviceProperties);
}

std::multiset<std::string> DiscoveryManager::listenedFor(Discoverer* discoverer)
{
    const CriticalSection::Lock lock(lock_);
    const auto heard = listeners_.find(discoverer);
    return heard != listeners_.end() ? heard->second.transports : std::multiset<std::string>{};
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
