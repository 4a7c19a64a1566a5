#include "api/callbacks/CardReaderAsyncDataManager.h"
#include "api/callbacks/CardReaderNotificationManager.h"
#include "api/callbacks/CardReaderReportManager.h"
#include "api/callbacks/HidNotificationManager.h"
#include "api/callbacks/HidReportManager.h"
#include "api/callbacks/HidsReportManager.h"
#include "api/callbacks/KelScannerAsyncDataManager.h"
#include "api/callbacks/ScannerAsyncDataManager.h"
#include "api/callbacks/SystemNotificationManager.h"
#include "api/system/Sessions.h"
#include "api/system/System.h"
#include "foundation/log/Log.h"
#include "foundation/sync/CallbackScope.h"

namespace tavdex {
namespace {

/// Has `add` register a client that has been told no state yet.
template <class Add>
Status registerForNotifications(ClientId clientId, std::uint32_t category, NyxNotificationCallback callback, Add add)
{
    Data none;
    NotificationClient client(clientId, category, /*lastState=*/0, &none, callback);
    return add(client);
}

} // namespace

Status System::nyxRegisterForSystemNotifications(ClientId clientId, std::uint32_t category,
                                                 NyxNotificationCallback callback)
{
    return registerForNotifications(clientId, category, callback, [](const NotificationClient& client) {
        return SystemNotificationManager::getInstance().registerClient(client);
    });
}

Status System::nyxUnregisterForSystemNotifications(ClientId clientId)
{
    return SystemNotificationManager::getInstance().unregisterClient(clientId);
}

Status System::nyxRegisterForAlertsPrinter(ClientId clientId, DeviceHandle handle, std::uint32_t mask,
                                           NyxAlertCallback callback)
{
    ClientRegistration registration(clientId, mask, callback);
    return printers().find(handle)->registerForAlerts(registration);
}

Status System::nyxUnregisterForAlertsPrinter(ClientId clientId, DeviceHandle handle)
{
    return printers().find(handle)->unregisterForAlerts(clientId);
}

Status System::nyxRegisterForNotificationsPrinter(ClientId clientId, DeviceHandle handle, std::uint32_t category,
                                                  NyxNotificationCallback callback)
{
    return registerForNotifications(clientId, category, callback, [&](NotificationClient& client) {
        return printers().find(handle)->registerForNotifications(client);
    });
}

Status System::nyxUnregisterForNotificationsPrinter(ClientId clientId, DeviceHandle handle)
{
    return printers().find(handle)->unregisterForNotifications(clientId);
}

Status System::nyxRegisterForAsyncDataScanner(ClientId clientId, DeviceHandle handle, std::uint32_t mask,
                                              NyxScannerDataCallback callback)
{
    ClientRegistration registration(clientId, mask, callback);
    scanners().find(handle)->registerForAsyncData(registration);
    return ScannerAsyncDataManager::getInstance().registerForAsyncData(handle, registration);
}

Status System::nyxUnregisterForAsyncDataScanner(ClientId clientId, DeviceHandle handle)
{
    // A closed scanner does not pass this on, and its next open would call a client that believes itself gone.
    if (scanners().find(handle)->unregisterForAsyncData(clientId) != ERROR_SUCCESS)
        KelScannerAsyncDataManager::getInstance().unregisterForAsyncData(handle, clientId);
    return ScannerAsyncDataManager::getInstance().unregisterForAsyncData(clientId, handle);
}

Status System::nyxRegisterForReportsHid(ClientId clientId, DeviceHandle handle, NyxDataCallback callback)
{
    HidReportManager& manager = HidReportManager::getInstance();
    ClientCallback client(clientId, callback);
    if (const Status status = manager.registerForReports(handle, client))
        return status;

    const Status status = statusOf([&] { return hids().find(handle)->registerForReports(client); });
    if (status != ERROR_SUCCESS)
        manager.unregisterForReports(clientId, handle);
    return status;
}

Status System::nyxUnregisterForReportsHid(ClientId clientId, DeviceHandle handle)
{
    HidReportManager::getInstance().unregisterForReports(clientId, handle);
    return hids().find(handle)->unregisterForReports(clientId);
}

Status System::nyxRegisterForReportsHids(ClientId clientId, NyxDataCallback callback)
{
    // A callback must not wait for a discovery, and need not: the manager's thread runs one on every pass.
    if (!CallbackScope::isActive())
        discoverLocalDevices(clientId);
    return HidsReportManager::getInstance()->registerClient(clientId, callback);
}

Status System::nyxUnregisterForReportsHids(ClientId clientId)
{
    const TracedCall trace("System::nyxUnregisterForReportsHids()");
    return HidsReportManager::unregisterAndDestroy(clientId);
}

Status System::nyxRegisterForNotificationsHid(ClientId clientId, DeviceHandle handle, NyxNotificationCallback callback)
{
    return registerForNotifications(clientId, NYX_CATEGORY_HID, callback, [&](const NotificationClient& client) {
        return HidNotificationManager::getInstance().registerClient(handle, client);
    });
}

Status System::nyxUnregisterForNotificationsHid(ClientId clientId, DeviceHandle handle)
{
    HidNotificationManager::getInstance().unregister(clientId, handle);
    return ERROR_SUCCESS;
}

Status System::nyxRegisterForReportsCardReader(ClientId clientId, NyxCardReaderReportCallback callback)
{
    return CardReaderReportManager::getInstance().registerClient(clientId, callback);
}

Status System::nyxUnregisterForReportsCardReader(ClientId clientId)
{
    const TracedCall trace("System::nyxUnregisterForReportsCardReader()");
    return CardReaderReportManager::getInstance().unregisterForReports(clientId);
}

Status System::nyxRegisterForAsyncDataCardReader(ClientId clientId, DeviceHandle handle, NyxDataCallback callback)
{
    return CardReaderAsyncDataManager::getInstance().registerForAsyncData(handle, ClientCallback(clientId, callback));
}

Status System::nyxUnregisterForAsyncDataCardReader(ClientId clientId, DeviceHandle handle)
{
    return CardReaderAsyncDataManager::getInstance().unregisterForAsyncData(clientId, handle);
}

Status System::nyxRegisterForNotificationsCardReader(ClientId clientId, DeviceHandle, NyxNotificationCallback callback)
{
    return registerForNotifications(clientId, NYX_CATEGORY_CARD_READER, callback, [](const NotificationClient& client) {
        return CardReaderNotificationManager::getInstance().registerClient(client);
    });
}

Status System::nyxUnregisterForNotificationsCardReader(ClientId clientId, DeviceHandle)
{
    return CardReaderNotificationManager::getInstance().unregisterClient(clientId);
}

} // namespace tavdex
