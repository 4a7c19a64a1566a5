#pragma once

// Includes point down, but devices, tasks and families have to call up in a few places. These are all of them: declared
// here, and defined by the layer that serves them.

#include "devices/Registrations.h"

#include <string>

namespace tavdex {

class Connectable;
class Device;
class Notification;

namespace upcall {

// To the callback managers, which call the clients on the calling thread.

/// To the clients of that HID, then to those of all HIDs.
void deliverHidReport(DeviceHandle handle, Data& report);
void deliverHidNotification(Notification& notification);
void deliverCardReaderData(DeviceHandle handle, Data& data);
void deliverCardReaderReport(const std::string& report);

/// The two sets of a scanner's clients.
enum class ScannerFeed {
    ScanData,      ///< of `ScannerAsyncDataManager`
    StatusRecords, ///< of `KelScannerAsyncDataManager`
};

Status registerScannerClient(ScannerFeed feed, DeviceHandle handle, const ClientRegistration& registration);
Status unregisterScannerClient(ScannerFeed feed, DeviceHandle handle, ClientId clientId);
void deliverScannerData(ScannerFeed feed, DeviceHandle handle, Data& data);

/// To the discovery manager: has the device's transport find it again, and stores what it reports.
Status discoverSpecific(const std::string& deviceProperties);

/// To the property task: sends a property text to the visitor that is named by the changed property's descriptor.
Status sendProperties(Device& device, Connectable& connection, const std::string& properties, const char* descriptor);

} // namespace upcall
} // namespace tavdex
