#pragma once

#include "api/callbacks/BackgroundThread.h"
#include "api/callbacks/OpenedHids.h"
#include "foundation/Singleton.h"

#include <string>

namespace tavdex {

/// Watches, on a thread of its own, what makes network HIDs reachable. When a stored printer shows a new port, it opens
/// the HIDs on the printers' ports and registers the clients of HID reports for them too. When the host's addresses
/// change, it opens those HIDs again.
class KelNetworkHidMonitor : public Singleton<KelNetworkHidMonitor>
{
public:
    using Texts = std::vector<std::string>;
    using AddressSource = std::function<Texts()>;

    explicit KelNetworkHidMonitor(AddressSource getAddresses = getLocalIpAddresses);
    ~KelNetworkHidMonitor() { stop(); }

    /// Only the first call, from whichever thread, does anything.
    void start();

private:
    static constexpr ClientId kClientId = ownClient::Library;

    static Texts getLocalIpAddresses();
    static Texts collectPrinterPorts();

    /// Ends the thread, and closes the HIDs that it opened.
    void stop();
    void monitorWindowsPorts();
    void checkPortChanges(Texts currentPorts);
    void onPortChange();
    void checkIpAddressChange();
    /// ERROR_INTERNAL_ERROR unless they are the addresses of the last check, in any order.
    Status compareAddressLists(const Texts& currentAddresses) const;
    void onIpAddressChange();

    const AddressSource getAddresses_;
    // The thread's, until it has ended.
    Texts knownPorts_;
    OpenedHids openedHids_{kClientId};
    Texts localAddresses_;

    const Milliseconds interval_;
    std::atomic<bool> started_ = false;
    BackgroundThread thread_{[this] { monitorWindowsPorts(); }};
};

} // namespace tavdex
