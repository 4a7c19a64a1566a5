#include "api/callbacks/HidsReportManager.h"

#include "api/callbacks/HidReport.h"
#include "api/system/System.h"
#include "devices/DeviceProperties.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"
#include "foundation/sync/ServiceScope.h"
#include "foundation/text/Properties.h"
#include "foundation/text/PropertyAccessor.h"

#include <list>

namespace tavdex {
namespace {

struct Instances
{
    std::shared_ptr<HidsReportManager> current;
    /// Held until their threads have ended, so that no other user, letting go last, has to wait for one.
    std::list<std::shared_ptr<HidsReportManager>> retired;
};

CriticalSection instancesLock;
/// Exists only while there is an instance. As with a `Singleton`, what is left when the module unloads is left alone.
Instances* instances;

} // namespace

std::shared_ptr<HidsReportManager> HidsReportManager::getInstance()
{
    const CriticalSection::Lock lock(instancesLock);
    if (!instances)
        instances = new Instances;
    if (!instances->current) {
        forgetEndedInstances();
        instances->current.reset(new HidsReportManager);
    }
    return instances->current;
}

void HidsReportManager::destroyInstance()
{
    std::unique_ptr<Instances> ending;
    {
        const CriticalSection::Lock lock(instancesLock);
        if (!instances)
            return;
        if (instances->current)
            instances->retired.push_back(std::move(instances->current));
        if (CallbackScope::isActive()) {
            for (const auto& manager : instances->retired)
                manager->retire();
            return;
        }
        ending.reset(std::exchange(instances, nullptr));
    }
    // Without the lock: the threads, and the transports of the HIDs to close, may be about to deliver a report.
    for (const auto& manager : ending->retired)
        manager->unInitialize();
}

Status HidsReportManager::unregisterAndDestroy(ClientId clientId)
{
    // A callback makes no manager just to end it. The new thread's discovery would call it again for every device, and
    // each of those calls would start another thread.
    const auto manager = CallbackScope::isActive() ? findInstance() : getInstance();
    const Status status = manager ? manager->unregisterForReports(clientId) : ERROR_SUCCESS;
    destroyInstance();
    return status;
}

std::shared_ptr<HidsReportManager> HidsReportManager::findInstance()
{
    const CriticalSection::Lock lock(instancesLock);
    return instances ? instances->current : nullptr;
}

void HidsReportManager::forgetEndedInstances()
{
    instances->retired.remove_if(
        [](const auto& manager) { return manager->thread_.hasEnded() && manager->openedHids_.isEmpty(); });
}

Status HidsReportManager::registerClient(ClientId clientId, NyxDataCallback callback)
{
    const TracedCall trace("HidsReportManager::registerClient() clientId=", clientId);
    clients_.replace(kAllDevices, clientId, callback);
    return ERROR_SUCCESS;
}

Status HidsReportManager::unregisterForReports(ClientId clientId)
{
    logDetail("HidsReportManager::unregisterForReports() clientId=", clientId);
    clients_.remove(kAllDevices, clientId);
    return ERROR_SUCCESS;
}

void HidsReportManager::accept(DeviceHandle handle, const Data& report)
{
    logDetail("HidsReportManager::accept() handle=", handle, " report=", upperHex(report));
    if (!isForClients(report))
        return;
    clients_.deliver(kAllDevices, [&](ClientId clientId, NyxDataCallback callback) {
        callClient(callback, clientId, handle, report.getData(), report.getSize());
    });
}

void HidsReportManager::initialize()
{
    logFailureOf("HidsReportManager::initialize()", [&] { thread_.start(); });
}

void HidsReportManager::retire()
{
    clients_.clear();
    thread_.requestStop();
}

void HidsReportManager::unInitialize()
{
    logFailureOf("HidsReportManager::unInitialize()", [&] {
        retire();
        thread_.stop();
        openedHids_.closeAll();
    });
}

void HidsReportManager::deviceRegistration()
{
    const char* name = "HidsReportManager::deviceRegistration()";
    const TracedCall trace(name);
    thread_.repeat(name, kRegistrationInterval, [&] { openNewHids(); });

    // When a callback has stopped the thread, nobody is waiting to do this. In the tear-down somebody is.
    if (const ServiceScope services; services)
        openedHids_.closeAll();
}

void HidsReportManager::openNewHids()
{
    System::discoverLocalDevices(kClientId);
    for (const std::string& hid : DevicePersistence::getInstance().enumerate(DeviceKind::Hid)) {
        const std::optional<std::string> transport = PropertyAccessor::findString(hid, property::Transport);
        if (transport != NYX_TRANSPORT_USB1 && transport != NYX_TRANSPORT_RUV3)
            continue;
        const DeviceHandle handle = handleOf(hid);
        if (!openedHids_.contains(handle))
            openedHids_.open(handle);
    }
}

} // namespace tavdex
