#pragma once

#include "api/callbacks/BackgroundThread.h"
#include "devices/ClientRegistry.h"
#include "devices/Registrations.h"
#include "foundation/Singleton.h"

#include <string>
#include <vector>

namespace tavdex {

/// The clients of all card readers' reports. They are called on the transport's thread, one at a time.
///
/// A network reader reports only to hosts that it knows. So for as long as the manager exists, a thread of its own
/// registers this host with the stored readers.
class CardReaderReportManager : public Singleton<CardReaderReportManager>
{
public:
    CardReaderReportManager() { initialize(); }
    ~CardReaderReportManager() { unInitialize(); }

    /// Replaces the client's earlier registration.
    Status registerClient(ClientId clientId, NyxCardReaderReportCallback callback);
    Status unregisterForReports(ClientId clientId);
    /// The callback does not learn for which client it runs, so one that several have registered is called once.
    void accept(const std::string& report);

private:
    void initialize();
    void unInitialize();
    void deviceRegistration();
    void registerWithNewReaders();

    DeliveryGate gate_;
    ClientRegistry<NyxCardReaderReportCallback> clients_{gate_};
    std::vector<DeviceHandle> registeredReaders_; // the thread's
    BackgroundThread thread_{[this] { deviceRegistration(); }};
};

} // namespace tavdex
