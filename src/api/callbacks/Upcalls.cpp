// The upcalls that end in the callback managers.

#include "devices/Upcalls.h"

#include "api/callbacks/CardReaderAsyncDataManager.h"
#include "api/callbacks/CardReaderReportManager.h"
#include "api/callbacks/HidNotificationManager.h"
#include "api/callbacks/HidReportManager.h"
#include "api/callbacks/HidsReportManager.h"
#include "api/callbacks/KelScannerAsyncDataManager.h"
#include "api/callbacks/ScannerAsyncDataManager.h"

namespace tavdex::upcall {

void deliverHidReport(DeviceHandle handle, Data& report)
{
    HidReportManager::getInstance().accept(handle, report);
    HidsReportManager::getInstance()->accept(handle, report);
}

void deliverHidNotification(Notification& notification)
{
    HidNotificationManager::getInstance().acceptNotification(notification);
}

void deliverCardReaderData(DeviceHandle handle, Data& data)
{
    CardReaderAsyncDataManager::getInstance().accept(handle, data);
}

void deliverCardReaderReport(const std::string& report)
{
    CardReaderReportManager::getInstance().accept(report);
}

Status registerScannerClient(ScannerFeed feed, DeviceHandle handle, const ClientRegistration& registration)
{
    if (feed == ScannerFeed::ScanData)
        return ScannerAsyncDataManager::getInstance().registerForAsyncData(handle, registration);
    return KelScannerAsyncDataManager::getInstance().registerForAsyncData(handle, registration);
}

Status unregisterScannerClient(ScannerFeed feed, DeviceHandle handle, ClientId clientId)
{
    if (feed == ScannerFeed::ScanData)
        return ScannerAsyncDataManager::getInstance().unregisterForAsyncData(clientId, handle);
    return KelScannerAsyncDataManager::getInstance().unregisterForAsyncData(handle, clientId);
}

void deliverScannerData(ScannerFeed feed, DeviceHandle handle, Data& data)
{
    if (feed == ScannerFeed::ScanData)
        ScannerAsyncDataManager::getInstance().accept(handle, data);
    else
        KelScannerAsyncDataManager::getInstance().accept(handle, data);
}

} // namespace tavdex::upcall
