/* Tavdex: find and use printers, scanners, HIDs and card readers. */
#ifndef TAVDEX_NYX_H
#define TAVDEX_NYX_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A Win32 error code; 0 is success. */
typedef uint32_t NyxStatus;
typedef uint32_t NyxClientId;
typedef uint32_t NyxHandle;

/* Transports, and the types that stand for several. */
#define NYX_TRANSPORT_USB1 "USB1"
#define NYX_TRANSPORT_PAR1 "PAR1"
#define NYX_TRANSPORT_IPV4 "IPv4"
#define NYX_TRANSPORT_RUV1 "RUV1"
#define NYX_TRANSPORT_RUV3 "RUV3"
#define NYX_ALL_TRANSPORT "ALL_TRANSPORT"
#define NYX_LOCAL_TRANSPORT "LOCAL_TRANSPORT"
#define NYX_NETWORK_TRANSPORT "NETWORK_TRANSPORT"

/* Device families: the values of the property "Device". */
#define NYX_FAMILY_KEL_PRINTER "KelPrinter"
#define NYX_FAMILY_ORV_PRINTER "OrvPrinter"
#define NYX_FAMILY_KEL_SCANNER "KelScanner"
#define NYX_FAMILY_ORV_SCANNER "OrvScanner"
#define NYX_FAMILY_KEL_CARD_READER "KelCardReader"
#define NYX_FAMILY_KEL_HID "KelHid"

/* Categories of notifications. */
#define NYX_CATEGORY_PRINTER 1u
#define NYX_CATEGORY_HID 2u
#define NYX_CATEGORY_DISCOVERY 3u
#define NYX_CATEGORY_SCAN_PERFORMANCE 4u
#define NYX_CATEGORY_CARD_READER 5u

/* NYX_CATEGORY_PRINTER: the state that the printer entered, or an event of its job. */
#define NYX_PRINTER_PRINTING 1u
#define NYX_PRINTER_ERROR 2u
#define NYX_PRINTER_IDLE 3u
#define NYX_JOB_STARTING 4u
#define NYX_JOB_FIRST_DATA 5u
#define NYX_JOB_ENDING 6u
#define NYX_JOB_CANCELED 7u
#define NYX_JOB_TRUE_END 8u

/* NYX_CATEGORY_DISCOVERY: the bytes are the device's property text. */
#define NYX_DEVICE_FOUND 1u

/* NYX_CATEGORY_SCAN_PERFORMANCE: the steps of a scan, told to the clients of the printer in the same device. */
#define NYX_SCAN_STARTED 50u
#define NYX_SCAN_ENDED 51u
#define NYX_SCAN_JOB_ENDING 53u

/* A property is addressed by its descriptor. */
#define NYX_DESCRIPTOR(name, type, access) "<Name>" name "</Name><Type>" type "</Type><Access>" access "</Access>"

/* Of every stored device. */
#define NYX_PROPERTY_HANDLE NYX_DESCRIPTOR("Handle", "Long", "ReadOnly")
#define NYX_PROPERTY_DEVICE NYX_DESCRIPTOR("Device", "String", "ReadOnly")
#define NYX_PROPERTY_TRANSPORT NYX_DESCRIPTOR("Transport", "String", "ReadOnly")
#define NYX_PROPERTY_PORTNAME NYX_DESCRIPTOR("Portname", "String", "Writeable")
#define NYX_PROPERTY_IPV6_ADDRESSES NYX_DESCRIPTOR("Ipv6Addresses", "String", "Writeable")
#define NYX_PROPERTY_VID NYX_DESCRIPTOR("Vid", "Long", "ReadOnly")
#define NYX_PROPERTY_PID NYX_DESCRIPTOR("Pid", "Long", "ReadOnly")
#define NYX_PROPERTY_SERIAL_NUMBER NYX_DESCRIPTOR("SerialNumber", "String", "ReadOnly")

/* Computed when asked for. */
#define NYX_PROPERTY_TRANSPORT_STRING NYX_DESCRIPTOR("TransportString", "String", "ReadOnly")
#define NYX_PROPERTY_PRINTEROBJECTNAME NYX_DESCRIPTOR("Printerobjectname", "String", "ReadOnly")
#define NYX_PROPERTY_PERSISTED_PRINTER_CACHE NYX_DESCRIPTOR("PersistedPrinterCache", "ByteArray", "ReadOnly")
#define NYX_PROPERTY_NETWORK_CONNECTION NYX_DESCRIPTOR("NetworkConnection", "Long", "Writeable")

/* Of a printer. */
#define NYX_PROPERTY_TRUE_END_OF_JOB NYX_DESCRIPTOR("TrueEndOfJob", "Long", "Writeable")
#define NYX_PROPERTY_TRIPLET_JOB_ID NYX_DESCRIPTOR("TripletJobId", "ByteArray", "Writeable")
#define NYX_PROPERTY_KEL_LOCK_VERSION NYX_DESCRIPTOR("KelLockVersion", "Long", "Writeable")
#define NYX_PROPERTY_NPA_WRAP_VERSION NYX_DESCRIPTOR("NpaWrapVersion", "Long", "Writeable")

/* Commands to a printer, given as strings. */
#define NYX_PROPERTY_TEMP_BIDI_TIMEOUT NYX_DESCRIPTOR("TempBidiTimeout", "Long", "Writeable")
#define NYX_PROPERTY_CANCEL_PREVIOUS_JOBS NYX_DESCRIPTOR("CancelPreviousJobs", "Long", "Writeable")

/* Job strings of an all-in-one printer. */
#define NYX_PROPERTY_FIRMWARE_UPDATE NYX_DESCRIPTOR("FirmwareUpdate", "Long", "Writeable")
#define NYX_PROPERTY_KEL_LOCK_PRINTER NYX_DESCRIPTOR("KelLockPrinter", "Long", "Writeable")
#define NYX_PROPERTY_KEL_UNLOCK_PRINTER NYX_DESCRIPTOR("KelUnlockPrinter", "Long", "Writeable")
#define NYX_PROPERTY_TEOJ_DURATION NYX_DESCRIPTOR("TeojDuration", "Long", "Writeable")

/* Of a scanner, and its job strings. */
#define NYX_PROPERTY_SCANNER_MODEL NYX_DESCRIPTOR("Scanner Model", "String", "ReadOnly")
#define NYX_PROPERTY_CREATE_FILE_NAME NYX_DESCRIPTOR("CreateFileName", "String", "ReadOnly")
#define NYX_PROPERTY_SCAN_START NYX_DESCRIPTOR("ScanStart", "String", "Writeable")
#define NYX_PROPERTY_SCAN_ABORT NYX_DESCRIPTOR("ScanAbort", "String", "Writeable")
#define NYX_PROPERTY_AIO_COMM_ERROR NYX_DESCRIPTOR("AioCommError", "String", "Writeable")
#define NYX_PROPERTY_HOST_INFO NYX_DESCRIPTOR("HostInfo", "String", "Writeable")
#define NYX_PROPERTY_GET_ADF_STATUS NYX_DESCRIPTOR("GetAdfStatus", "String", "Writeable")
#define NYX_PROPERTY_SET_SCAN_PROFILE NYX_DESCRIPTOR("SetScanProfile", "Long", "Writeable")

/* Of the host. */
#define NYX_PROPERTY_PC_NAME NYX_DESCRIPTOR("PcName", "String", "Writeable")
#define NYX_PROPERTY_PIN_NUMBER NYX_DESCRIPTOR("PinNumber", "String", "Writeable")
#define NYX_PROPERTY_CODE_PAGE NYX_DESCRIPTOR("CodePage", "String", "Writeable")

/* Parameters of a discovery, and the filter of a Windows list. */
#define NYX_PROPERTY_DISCOVERY_METHOD NYX_DESCRIPTOR("DiscoveryMethod", "String", "Writeable")
#define NYX_PROPERTY_ADDRESS NYX_DESCRIPTOR("Address", "String", "Writeable")
#define NYX_PROPERTY_ONLINE NYX_DESCRIPTOR("Online", "Long", "ReadOnly")

typedef void (*NyxEnumCallback)(NyxClientId client, NyxHandle handle);
typedef void (*NyxWindowsEnumCallback)(NyxClientId client, NyxHandle handle, const char* printObjectName,
                                       const char* portName);
typedef void (*NyxNotificationCallback)(NyxHandle handle, uint32_t category, uint32_t id, const uint8_t* bytes,
                                        uint32_t size, NyxClientId client);
typedef void (*NyxAlertCallback)(NyxHandle handle, const uint8_t* bytes, uint32_t size, NyxClientId client);
typedef void (*NyxScannerDataCallback)(NyxClientId client, uint32_t reserved, NyxHandle handle, uint32_t mask,
                                       const uint8_t* bytes, uint32_t size);
typedef void (*NyxDataCallback)(NyxClientId client, NyxHandle handle, const uint8_t* bytes, uint32_t size);
typedef void (*NyxCardReaderReportCallback)(const char* report);

struct _MONITORINIT;

NyxStatus NyxInitialize(void);
NyxStatus NyxUninitialize(void);
NyxStatus NyxGetClientId(NyxClientId* client);
NyxStatus NyxSetClientInfo(NyxClientId client, const char* key, const char* value);
NyxStatus NyxSuspend(void);
NyxStatus NyxResume(void);

NyxStatus NyxInstall(void);
NyxStatus NyxUninstall(void);
NyxStatus NyxAddTransport(const char* transport);
NyxStatus NyxRemoveTransport(const char* transport);
NyxStatus NyxAddMonitor(void);

NyxStatus NyxGetHostInfo(NyxClientId client, const char* key, char* buffer, uint32_t bufferSize, uint32_t* needed);
NyxStatus NyxSetHostInfo(NyxClientId client, const char* key, const char* value, uint32_t valueSize);

NyxStatus NyxDiscovery(NyxClientId client, const char* transport, const char* parameters);
NyxStatus NyxCancelDiscovery(NyxClientId client, const char* transport, const char* parameters);
NyxStatus NyxDiscoveryXcv(NyxClientId client, const char* transport, const char* parameters,
                          struct _MONITORINIT* monitor);
NyxStatus NyxGetDiscoveryDefaults(NyxClientId client, const char* transport, char* buffer, uint32_t bufferSize,
                                  uint32_t* needed);
NyxStatus NyxSetDiscoveryDefaults(NyxClientId client, const char* transport, const char* defaults);
NyxStatus NyxRegisterForSystemNotifications(NyxClientId client, uint32_t category, NyxNotificationCallback callback);
NyxStatus NyxUnregisterForSystemNotifications(NyxClientId client);

NyxStatus NyxEnumPrinters(NyxClientId client, const char* transport, const char* filter, NyxEnumCallback callback);
NyxStatus NyxEnumScanners(NyxClientId client, const char* transport, const char* filter, NyxEnumCallback callback);
NyxStatus NyxEnumHids(NyxClientId client, const char* transport, const char* filter, NyxEnumCallback callback);
NyxStatus NyxEnumCardReaders(NyxClientId client, const char* transport, const char* filter, NyxEnumCallback callback);
NyxStatus NyxEnumSpecificPrinter(NyxClientId client, const char* name, NyxHandle* handle);
NyxStatus NyxEnumSpecificScanner(NyxClientId client, const char* name, NyxHandle* handle);
NyxStatus NyxEnumSpecificHid(NyxClientId client, const char* name, NyxHandle* handle);
NyxStatus NyxEnumSpecificCardReader(NyxClientId client, const char* name, NyxHandle* handle);
NyxStatus NyxEnumWindowsPrinters(NyxClientId client, const char* transport, const char* filter,
                                 NyxWindowsEnumCallback callback);
NyxStatus NyxEnumWindowsScanners(NyxClientId client, const char* transport, const char* filter,
                                 NyxWindowsEnumCallback callback);
NyxStatus NyxEnumWindowsHids(NyxClientId client, const char* transport, const char* filter,
                             NyxWindowsEnumCallback callback);
NyxStatus NyxValidatePortName(NyxClientId client, const char* name);

NyxStatus NyxOpenPrinter(NyxClientId client, NyxHandle handle);
NyxStatus NyxClosePrinter(NyxClientId client, NyxHandle handle);
NyxStatus NyxDeletePrinter(NyxClientId client, NyxHandle handle);
NyxStatus NyxStartJobPrinter(NyxClientId client, NyxHandle handle, uint32_t spoolerJobId, const char* printObject,
                             const char* hostName, const char* jobName, const char* userName);
NyxStatus NyxStartJobPrinterW(NyxClientId client, NyxHandle handle, uint32_t spoolerJobId, const wchar_t* printObject,
                              const wchar_t* hostName, const wchar_t* jobName, const wchar_t* userName);
NyxStatus NyxWritePrinter(NyxClientId client, NyxHandle handle, const uint8_t* buffer, uint32_t bufferSize,
                          uint32_t* bytesWritten);
NyxStatus NyxEndJobPrinter(NyxClientId client, NyxHandle handle);
NyxStatus NyxCancelJobPrinter(NyxClientId client, NyxHandle handle);
NyxStatus NyxSetJobStringPrinter(NyxClientId client, NyxHandle handle, const char* key, const char* value);
NyxStatus NyxExchangeBidiPrinter(NyxClientId client, NyxHandle handle, const uint8_t* request, uint32_t requestSize,
                                 uint8_t* reply, uint32_t replySize, uint32_t* needed);
NyxStatus NyxExchangeNpaPrinter(NyxClientId client, NyxHandle handle, const uint8_t* request, uint32_t requestSize,
                                uint8_t* reply, uint32_t replySize, uint32_t* needed);
NyxStatus NyxGetCurrentStatePrinter(NyxClientId client, NyxHandle handle, uint32_t* state);
NyxStatus NyxGetCachePrinter(NyxClientId client, NyxHandle handle, uint8_t* buffer, uint32_t bufferSize,
                             uint32_t* needed);
NyxStatus NyxGetLongPrinter(NyxClientId client, NyxHandle handle, const char* key, uint32_t* value);
NyxStatus NyxGetStringPrinter(NyxClientId client, NyxHandle handle, const char* key, char* buffer, uint32_t bufferSize,
                              uint32_t* needed);
NyxStatus NyxGetWideStringPrinter(NyxClientId client, NyxHandle handle, const char* key, wchar_t* buffer,
                                  uint32_t bufferSize, uint32_t* needed);
NyxStatus NyxGetByteArrayPrinter(NyxClientId client, NyxHandle handle, const char* key, uint8_t* buffer,
                                 uint32_t bufferSize, uint32_t* needed);
NyxStatus NyxSetLongPrinter(NyxClientId client, NyxHandle handle, const char* key, uint32_t value);
NyxStatus NyxSetStringPrinter(NyxClientId client, NyxHandle handle, const char* key, const char* value);
NyxStatus NyxSetByteArrayPrinter(NyxClientId client, NyxHandle handle, const char* key, const uint8_t* value,
                                 uint32_t valueSize);
NyxStatus NyxRegisterForAlertsPrinter(NyxClientId client, NyxHandle handle, uint32_t mask, NyxAlertCallback callback);
NyxStatus NyxUnregisterForAlertsPrinter(NyxClientId client, NyxHandle handle);
NyxStatus NyxRegisterForNotificationsPrinter(NyxClientId client, NyxHandle handle, uint32_t category,
                                             NyxNotificationCallback callback);
NyxStatus NyxUnregisterForNotificationsPrinter(NyxClientId client, NyxHandle handle);

NyxStatus NyxOpenScanner(NyxClientId client, NyxHandle handle);
NyxStatus NyxCloseScanner(NyxClientId client, NyxHandle handle);
NyxStatus NyxDeleteScanner(NyxClientId client, NyxHandle handle);
NyxStatus NyxStartJobScanner(NyxClientId client, NyxHandle handle, const char* parameters);
NyxStatus NyxEndJobScanner(NyxClientId client, NyxHandle handle);
NyxStatus NyxCancelJobScanner(NyxClientId client, NyxHandle handle);
NyxStatus NyxSetJobStringScanner(NyxClientId client, NyxHandle handle, const char* key, const char* value);
NyxStatus NyxGetJobStringScanner(NyxClientId client, NyxHandle handle, const char* key, char* buffer,
                                 uint32_t bufferSize, uint32_t* needed);
NyxStatus NyxExchangeDataScanner(NyxClientId client, NyxHandle handle, const uint8_t* request, uint32_t requestSize,
                                 uint8_t* reply, uint32_t replySize, uint32_t* needed);
NyxStatus NyxGetCurrentStateScanner(NyxClientId client, NyxHandle handle, uint32_t* state);
NyxStatus NyxGetLongScanner(NyxClientId client, NyxHandle handle, const char* key, uint32_t* value);
NyxStatus NyxGetStringScanner(NyxClientId client, NyxHandle handle, const char* key, char* buffer, uint32_t bufferSize,
                              uint32_t* needed);
NyxStatus NyxSetStringScanner(NyxClientId client, NyxHandle handle, const char* key, const char* value);
NyxStatus NyxRegisterForAsyncDataScanner(NyxClientId client, NyxHandle handle, uint32_t mask,
                                         NyxScannerDataCallback callback);
NyxStatus NyxUnregisterForAsyncDataScanner(NyxClientId client, NyxHandle handle);
NyxStatus NyxGetWiaScannerInfo(NyxClientId client, const char* param, char* buffer, uint32_t bufferSize,
                               uint32_t* needed);

NyxStatus NyxOpenHid(NyxClientId client, NyxHandle handle);
NyxStatus NyxCloseHid(NyxClientId client, NyxHandle handle);
NyxStatus NyxDeleteHid(NyxClientId client, NyxHandle handle);
NyxStatus NyxGetCurrentStateHid(NyxClientId client, NyxHandle handle, uint32_t* state);
NyxStatus NyxGetLongHid(NyxClientId client, NyxHandle handle, const char* key, uint32_t* value);
NyxStatus NyxGetStringHid(NyxClientId client, NyxHandle handle, const char* key, char* buffer, uint32_t bufferSize,
                          uint32_t* needed);
NyxStatus NyxRegisterForReportsHid(NyxClientId client, NyxHandle handle, NyxDataCallback callback);
NyxStatus NyxUnregisterForReportsHid(NyxClientId client, NyxHandle handle);
NyxStatus NyxRegisterForReportsHids(NyxClientId client, NyxDataCallback callback);
NyxStatus NyxUnregisterForReportsHids(NyxClientId client);
NyxStatus NyxRegisterForNotificationsHid(NyxClientId client, NyxHandle handle, NyxNotificationCallback callback);
NyxStatus NyxUnregisterForNotificationsHid(NyxClientId client, NyxHandle handle);

NyxStatus NyxOpenCardReader(NyxClientId client, NyxHandle handle);
NyxStatus NyxCloseCardReader(NyxClientId client, NyxHandle handle);
NyxStatus NyxExchangeBidiCardReader(NyxClientId client, NyxHandle handle, const uint8_t* request, uint32_t requestSize,
                                    uint8_t* reply, uint32_t replySize, uint32_t* needed);
NyxStatus NyxRegisterForReportsCardReader(NyxClientId client, NyxCardReaderReportCallback callback);
NyxStatus NyxUnregisterForReportsCardReader(NyxClientId client);
NyxStatus NyxRegisterForAsyncDataCardReader(NyxClientId client, NyxHandle handle, NyxDataCallback callback);
NyxStatus NyxUnregisterForAsyncDataCardReader(NyxClientId client, NyxHandle handle);
NyxStatus NyxRegisterForNotificationsCardReader(NyxClientId client, NyxHandle handle, NyxNotificationCallback callback);
NyxStatus NyxUnregisterForNotificationsCardReader(NyxClientId client, NyxHandle handle);

#ifdef __cplusplus
}
#endif

#endif
