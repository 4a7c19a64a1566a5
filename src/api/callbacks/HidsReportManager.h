#pragma once

#include "api/callbacks/BackgroundThread.h"
#include "api/callbacks/OpenedHids.h"
#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"

#include <memory>

namespace tavdex {

/// The clients of all HIDs' reports. They are called on the transport's thread, one at a time.
///
/// Only an open HID reports. So for as long as the manager is current, a thread of its own discovers local devices and
/// opens the stored HIDs.
///
/// Unlike the other services, it is ended by any client at any time, and the next use makes a new one:
///
///     getInstance --> current --destroyInstance--> retired --its thread has ended--> freed by its last user
class HidsReportManager : NonCopyable
{
public:
    static std::shared_ptr<HidsReportManager> getInstance();
    /// Drops every registration, stops the thread and closes the HIDs that it opened.
    ///
    /// The thread may be running the calling callback, or be waiting for it. So from inside a callback the last two are
    /// only set going; the next call from outside, at the latest the tear-down's, waits for them.
    static void destroyInstance();
    /// One client's unregistration, which ends the manager for all.
    static Status unregisterAndDestroy(ClientId clientId);

    /// Replaces the client's earlier registration.
    Status registerClient(ClientId clientId, NyxDataCallback callback);
    Status unregisterForReports(ClientId clientId);
    void accept(DeviceHandle handle, const Data& report);

private:
    static constexpr ClientId kClientId = ownClient::AllHids;

    HidsReportManager() { initialize(); }

    static std::shared_ptr<HidsReportManager> findInstance();
    /// The caller holds the lock of the instances.
    static void forgetEndedInstances();

    void initialize();
    /// The part of `unInitialize` that, inside a callback, waits for nobody.
    void retire();
    void unInitialize();
    void deviceRegistration();
    void openNewHids();

    /// One for all instances, since a retired one may still be delivering.
    static inline DeliveryGate gate_;

    ClientRegistry<NyxDataCallback> clients_{gate_};
    OpenedHids openedHids_{kClientId}; // the thread's, until it has ended
    BackgroundThread thread_{[this] { deviceRegistration(); }};
};

} // namespace tavdex
