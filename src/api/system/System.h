#pragma once

#include "foundation/Singleton.h"
#include "tavdex/nyx.h"

#include <string>
#include <vector>

namespace tavdex {

class SecurityManagerLibrary;

/// The facade behind the exports. Its operations are static and reach the services by themselves; the one instance
/// exists only to create those services and to destroy them, each in a fixed order.
///
/// Operations run on the caller's thread, which holds a `ServiceScope` (for installation, an `InstallerScope`). The
/// exports have checked the arguments: a pointer is null only where it says so. Outputs follow `copyOut`. What each
/// operation means to a client is told at its export, in nyx.h.
class System : public Singleton<System>
{
public:
    /// Any of the `nyxEnumSpecific...` operations.
    using LookUp = Status(ClientId, const char* name, DeviceHandle&);
    /// Any of the `nyxEnumWindows...` operations.
    using WindowsList = Status(ClientId, const char* transport, const char* filter, std::vector<std::string>& items);

    /// After a failure the services created so far stay, and the next construction completes them.
    System();
    ~System();

    /// The library's own module, as the loader named it.
    static HMODULE getModule();
    static void setModule(HMODULE module);

    /// Never 0. Needs no service.
    static Status getClientId(ClientId& clientId);

    // Open, close and delete: SystemDevices.cpp

    static Status nyxOpenPrinter(ClientId clientId, DeviceHandle handle);
    static Status nyxOpenScanner(ClientId clientId, DeviceHandle handle);
    static Status nyxOpenHid(ClientId clientId, DeviceHandle handle);
    static Status nyxOpenCardReader(ClientId clientId, DeviceHandle handle);
    static Status nyxClosePrinter(ClientId clientId, DeviceHandle handle);
    static Status nyxCloseScanner(ClientId clientId, DeviceHandle handle);
    static Status nyxCloseHid(ClientId clientId, DeviceHandle handle);
    static Status nyxCloseCardReader(ClientId clientId, DeviceHandle handle);
    static Status nyxDeletePrinter(ClientId clientId, DeviceHandle handle);
    static Status nyxDeleteScanner(ClientId clientId, DeviceHandle handle);
    static Status nyxDeleteHid(ClientId clientId, DeviceHandle handle);
    static Status nyxEnumSpecificPrinter(ClientId clientId, const char* name, DeviceHandle& handle);
    static Status nyxEnumSpecificScanner(ClientId clientId, const char* name, DeviceHandle& handle);
    static Status nyxEnumSpecificHid(ClientId clientId, const char* portName, DeviceHandle& handle);
    static Status nyxEnumSpecificCardReader(ClientId clientId, const char* name, DeviceHandle& handle);

    // Jobs: SystemJobs.cpp

    /// The host, job and user names may be null.
    static Status nyxStartJobPrinter(ClientId clientId, DeviceHandle handle, std::uint32_t spoolerJobId,
                                     const char* printObject, const char* hostName, const char* jobName,
                                     const char* userName);
    static Status nyxStartJobPrinterW(ClientId clientId, DeviceHandle handle, std::uint32_t spoolerJobId,
                                      const wchar_t* printObject, const wchar_t* hostName, const wchar_t* jobName,
                                      const wchar_t* userName);
    static Status nyxWritePrinter(ClientId clientId, DeviceHandle handle, Bytes block, std::uint32_t& bytesWritten);
    static Status nyxEndJobPrinter(ClientId clientId, DeviceHandle handle);
    static Status nyxCancelJobPrinter(ClientId clientId, DeviceHandle handle);
    /// Cancels and ends the job of every open printer, whatever the handle.
    static Status cancelPreviousJobs(ClientId clientId, DeviceHandle handle);
    static Status nyxSetJobStringPrinter(ClientId clientId, DeviceHandle handle, const char* key, const char* value);
    /// `parameters` may be null.
    static Status nyxStartJobScanner(ClientId clientId, DeviceHandle handle, const char* parameters);
    static Status nyxEndJobScanner(ClientId clientId, DeviceHandle handle);
    static Status nyxCancelJobScanner(ClientId clientId, DeviceHandle handle);
    static Status nyxSetJobStringScanner(ClientId clientId, DeviceHandle handle, const char* key, const char* value);
    /// `buffer` may be null.
    static Status nyxGetJobStringScanner(ClientId clientId, DeviceHandle handle, const char* key, char* buffer,
                                         std::uint32_t size, std::uint32_t& needed);

    // Raw exchanges: SystemExchanges.cpp

    static Status nyxExchangeBidiPrinter(ClientId clientId, DeviceHandle handle, Bytes request, std::uint8_t* response,
                                         std::uint32_t responseSize, std::uint32_t& needed);
    static Status nyxExchangeNpaPrinter(ClientId clientId, DeviceHandle handle, Bytes request, std::uint8_t* response,
                                        std::uint32_t responseSize, std::uint32_t& needed);
    static Status nyxExchangeDataScanner(ClientId clientId, DeviceHandle handle, Bytes request, std::uint8_t* response,
                                         std::uint32_t responseSize, std::uint32_t& needed);
    static Status nyxExchangeBidiCardReader(ClientId clientId, DeviceHandle handle, Bytes request,
                                            std::uint8_t* response, std::uint32_t responseSize, std::uint32_t& needed);

    // Properties and states: SystemProperties.cpp

    static Status nyxGetLongPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor,
                                    std::uint32_t& value);
    static Status nyxGetLongScanner(ClientId clientId, DeviceHandle handle, const char* descriptor,
                                    std::uint32_t& value);
    static Status nyxGetLongHid(ClientId clientId, DeviceHandle handle, const char* descriptor, std::uint32_t& value);
    /// The text getters take a buffer of at least one byte.
    static Status nyxGetStringPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor, char* buffer,
                                      std::uint32_t size, std::uint32_t& needed);
    static Status nyxGetStringScanner(ClientId clientId, DeviceHandle handle, const char* descriptor, char* buffer,
                                      std::uint32_t size, std::uint32_t& needed);
    static Status nyxGetStringHid(ClientId clientId, DeviceHandle handle, const char* descriptor, char* buffer,
                                  std::uint32_t size, std::uint32_t& needed);
    static Status nyxGetWideStringPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor,
                                          wchar_t* buffer, std::uint32_t size, std::uint32_t& needed);
    static Status nyxGetByteArrayPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor,
                                         std::uint8_t* buffer, std::uint32_t size, std::uint32_t& needed);
    static Status nyxGetCachePrinter(ClientId clientId, DeviceHandle handle, std::uint8_t* buffer, std::uint32_t size,
                                     std::uint32_t& needed);
    static Status nyxSetLongPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor,
                                    std::uint32_t value);
    static Status nyxSetStringPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor,
                                      const char* value);
    static Status nyxSetStringScanner(ClientId clientId, DeviceHandle handle, const char* descriptor,
                                      const char* value);
    static Status nyxSetByteArrayPrinter(ClientId clientId, DeviceHandle handle, const char* descriptor, Bytes value);
    static Status nyxGetCurrentStatePrinter(ClientId clientId, DeviceHandle handle, std::uint32_t& state);
    static Status nyxGetCurrentStateScanner(ClientId clientId, DeviceHandle handle, std::uint32_t& state);
    static Status nyxGetCurrentStateHid(ClientId clientId, DeviceHandle handle, std::uint32_t& state);

    // Callbacks for events: SystemRegistrations.cpp

    static Status nyxRegisterForSystemNotifications(ClientId clientId, std::uint32_t category,
                                                    NyxNotificationCallback callback);
    static Status nyxUnregisterForSystemNotifications(ClientId clientId);
    static Status nyxRegisterForAlertsPrinter(ClientId clientId, DeviceHandle handle, std::uint32_t mask,
                                              NyxAlertCallback callback);
    static Status nyxUnregisterForAlertsPrinter(ClientId clientId, DeviceHandle handle);
    static Status nyxRegisterForNotificationsPrinter(ClientId clientId, DeviceHandle handle, std::uint32_t category,
                                                     NyxNotificationCallback callback);
    static Status nyxUnregisterForNotificationsPrinter(ClientId clientId, DeviceHandle handle);
    /// `callback` may be null.
    static Status nyxRegisterForAsyncDataScanner(ClientId clientId, DeviceHandle handle, std::uint32_t mask,
                                                 NyxScannerDataCallback callback);
    static Status nyxUnregisterForAsyncDataScanner(ClientId clientId, DeviceHandle handle);
    static Status nyxRegisterForReportsHid(ClientId clientId, DeviceHandle handle, NyxDataCallback callback);
    static Status nyxUnregisterForReportsHid(ClientId clientId, DeviceHandle handle);
    static Status nyxRegisterForReportsHids(ClientId clientId, NyxDataCallback callback);
    static Status nyxUnregisterForReportsHids(ClientId clientId);
    static Status nyxRegisterForNotificationsHid(ClientId clientId, DeviceHandle handle,
                                                 NyxNotificationCallback callback);
    static Status nyxUnregisterForNotificationsHid(ClientId clientId, DeviceHandle handle);
    static Status nyxRegisterForReportsCardReader(ClientId clientId, NyxCardReaderReportCallback callback);
    static Status nyxUnregisterForReportsCardReader(ClientId clientId);
    /// `callback` may be null.
    static Status nyxRegisterForAsyncDataCardReader(ClientId clientId, DeviceHandle handle, NyxDataCallback callback);
    static Status nyxUnregisterForAsyncDataCardReader(ClientId clientId, DeviceHandle handle);
    static Status nyxRegisterForNotificationsCardReader(ClientId clientId, DeviceHandle handle,
                                                        NyxNotificationCallback callback);
    static Status nyxUnregisterForNotificationsCardReader(ClientId clientId, DeviceHandle handle);

    // Discovery: SystemDiscovery.cpp

    /// `parameters` may be null.
    static Status nyxDiscovery(ClientId clientId, const char* transport, const char* parameters);
    /// Stores what was plugged in lately, for a caller that is about to read the stores and does so in any case.
    static void discoverLocalDevices(ClientId clientId) noexcept;
    /// `parameters` may be null.
    static Status nyxCancelDiscovery(ClientId clientId, const char* transport, const char* parameters);
    static Status nyxDiscoveryXcv(ClientId clientId, const char* transport, const char* parameters,
                                  const _MONITORINIT& monitor);
    static Status nyxGetDiscoveryDefaults(ClientId clientId, const char* transport, char* buffer, std::uint32_t size,
                                          std::uint32_t& needed);
    static Status nyxSetDiscoveryDefaults(ClientId clientId, const char* transport, const char* defaults);

    // The stored devices: SystemEnumeration.cpp. A filter may be null.

    static Status NyxEnumPrinters(ClientId clientId, const char* transport, const char* filter,
                                  NyxEnumCallback callback);
    static Status nyxEnumScanners(ClientId clientId, const char* transport, const char* filter,
                                  NyxEnumCallback callback);
    static Status nyxEnumHids(ClientId clientId, const char* transport, NyxEnumCallback callback);
    static Status nyxEnumCardReaders(ClientId clientId, const char* transport, NyxEnumCallback callback);
    static bool matchesFilter(const std::string& deviceProperties, const std::string& filter);
    static Status nyxValidatePortName(ClientId clientId, const char* portName);

    // The devices behind the printers of Windows: SystemWindowsLists.cpp. An item is a property text with "Handle",
    // "Printerobjectname" and "Portname". The first appends to `items`, the others replace them. A filter may be null.

    static Status nyxEnumWindowsPrinters(ClientId clientId, const char* transport, const char* filter,
                                         std::vector<std::string>& items);
    static Status nyxEnumWindowsScanners(ClientId clientId, const char* transport, const char* filter,
                                         std::vector<std::string>& items);
    static Status nyxEnumWindowsHids(ClientId clientId, const char* transport, const char* filter,
                                     std::vector<std::string>& items);

    // The host: SystemHost.cpp and SystemWia.cpp

    static Status nyxGetHostInfo(ClientId clientId, const char* descriptor, char* buffer, std::uint32_t size,
                                 std::uint32_t& needed);
    static Status nyxSetHostInfo(ClientId clientId, const char* descriptor, const char* value, std::uint32_t size);
    /// `buffer` may be null.
    static Status nyxGetWiaScannerInfo(ClientId clientId, const char* properties, char* buffer, std::uint32_t size,
                                       std::uint32_t& needed);

    // Installation: SystemInstallation.cpp

    static Status nyxInstall();
    static Status uninstall();
    static Status nyxAddTransport(const char* moduleName);
    static Status nyxRemoveTransport(const char* name);
    static Status nyxAddMonitor();

    // The firewall: SystemFirewall.cpp

    static void registerScannerFirewallException(const SecurityManagerLibrary& library, ClientId clientId,
                                                 DeviceHandle handle) noexcept;
    static void registerHidFirewallException(const SecurityManagerLibrary& library, ClientId clientId,
                                             DeviceHandle handle) noexcept;
    static bool isFirewallModificationAllowed();
    static void removeFirewallExceptions();
};

} // namespace tavdex
