#include "api/callbacks/KelNetworkHidMonitor.h"

#include "api/callbacks/HidReportManager.h"
#include "devices/DeviceProperties.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/Settings.h"
#include "netdiscovery/ip/IPConfiguration.h"

#include <algorithm>

namespace tavdex {
namespace {

constexpr Milliseconds kDefaultInterval = 15'000;
/// The network may take a while to carry traffic again after an address change.
constexpr int kReopenAttempts = 20;

Milliseconds readInterval()
{
    // Each monitor's interval is the default of the next.
    static Milliseconds interval = kDefaultInterval;
    // Without a pause the thread would spin on the stores' mutex, which every process on the computer needs.
    if (const Milliseconds configured = Settings().getTuningValue("NetworkHidDiscoveryInterval", interval))
        interval = configured;
    return interval;
}

/// 0 when there is none.
DeviceHandle findHidOnPort(const std::string& port)
{
    std::string hid;
    DevicePersistence::getInstance().findByPort(DeviceKind::Hid, port, hid);
    return handleOf(hid);
}

} // namespace

KelNetworkHidMonitor::KelNetworkHidMonitor(AddressSource getAddresses)
    : getAddresses_(std::move(getAddresses)), localAddresses_(getAddresses_()), interval_(readInterval())
{}

void KelNetworkHidMonitor::start()
{
    if (started_.exchange(true))
        return;
    logDetail("KelNetworkHidMonitor::start()");
    logFailureOf("KelNetworkHidMonitor::start()", [&] { thread_.start(); });
}

void KelNetworkHidMonitor::stop()
{
    logFailureOf("KelNetworkHidMonitor::stop()", [&] {
        thread_.stop();
        openedHids_.closeAll();
    });
}

void KelNetworkHidMonitor::monitorWindowsPorts()
{
    logFailureOf("KelNetworkHidMonitor::monitorWindowsPorts()", [&] {
        while (thread_.pause(interval_) && thread_.runPass([&] { checkPortChanges(collectPrinterPorts()); }))
            checkIpAddressChange();
    });
}

KelNetworkHidMonitor::Texts KelNetworkHidMonitor::collectPrinterPorts()
{
    const std::string model = replaceAll(Localize::getInstance().getDefaultPrinterModelId(), ' ', '_');
    Texts ports;
    for (const std::string& printer : DevicePersistence::getInstance().enumerate(DeviceKind::Printer)) {
        std::string port = portOf(printer);
        if (!port.empty() && contains(port, model))
            ports.push_back(std::move(port));
    }
    return ports;
}

void KelNetworkHidMonitor::checkPortChanges(Texts currentPorts)
{
    const bool anyNew = std::ranges::any_of(currentPorts, [&](const std::string& port) {
        return std::ranges::find(knownPorts_, port) == knownPorts_.end();
    });
    knownPorts_ = std::move(currentPorts);
    if (anyNew)
        onPortChange();
}

void KelNetworkHidMonitor::onPortChange()
{
    const TracedCall trace("KelNetworkHidMonitor::onPortChange()");
    for (const std::string& port : knownPorts_) {
        const DeviceHandle handle = findHidOnPort(port);
        if (handle == 0 || openedHids_.contains(handle))
            continue;
        logDetail("KelNetworkHidMonitor::onPortChange() port=", port, " handle=", handle);
        if (openedHids_.open(handle))
            HidReportManager::getInstance().reregisterClients(handle);
    }
}

KelNetworkHidMonitor::Texts KelNetworkHidMonitor::getLocalIpAddresses()
{
    netdiscovery::IPConfiguration configuration;
    Texts addresses;
    const std::uint16_t adapters = configuration.getNumberOfAdapters();
    for (std::uint16_t index = 0; index < adapters; ++index)
        configuration.getIpAddresses(index + 1, addresses);
    return addresses;
}

void KelNetworkHidMonitor::checkIpAddressChange()
{
    Texts currentAddresses = getAddresses_();
    if (compareAddressLists(currentAddresses) != ERROR_SUCCESS)
        onIpAddressChange();
    localAddresses_ = std::move(currentAddresses);
}

Status KelNetworkHidMonitor::compareAddressLists(const Texts& currentAddresses) const
{
    return std::ranges::is_permutation(localAddresses_, currentAddresses) ? ERROR_SUCCESS : ERROR_INTERNAL_ERROR;
}

void KelNetworkHidMonitor::onIpAddressChange()
{
    const TracedCall trace("KelNetworkHidMonitor::onIpAddressChange()");
    std::vector<DeviceHandle> pending = openedHids_.getHandles();
    const auto reopen = [&] { std::erase_if(pending, [&](DeviceHandle handle) { return openedHids_.open(handle); }); };
    for (int attempt = 0; attempt < kReopenAttempts && !pending.empty(); ++attempt) {
        if (!thread_.runPass(reopen) || !thread_.pause(interval_))
            return;
    }
}

} // namespace tavdex
