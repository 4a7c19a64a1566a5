/*
 * Tavdex: find and use printers, scanners, HIDs and card readers.
 *
 *     NyxClientId client;
 *     NyxInitialize();
 *     NyxGetClientId(&client);
 *     NyxDiscovery(client, NYX_ALL_TRANSPORT, "");
 *     NyxEnumPrinters(client, NYX_ALL_TRANSPORT, NULL, onPrinter);       learn a handle
 *     NyxOpenPrinter(client, handle);
 *     NyxStartJobPrinter(client, handle, 1, "Office", "pc", "letter", "user");
 *     NyxWritePrinter(client, handle, bytes, size, &written);
 *     NyxEndJobPrinter(client, handle);
 *     NyxClosePrinter(client, handle);
 *     NyxUninitialize();
 *
 * RESULTS. Every function answers a NyxStatus, and none throws. What a transport or the system answers passes
 * through unchanged, so any Win32 code may come back besides those told here. Outside the span from NyxInitialize to
 * the last NyxUninitialize all functions answer NYX_ERROR_INVALID_FUNCTION, except those two, NyxGetClientId and the
 * five for installers. Each function, or each group of functions that answer alike, names the answers that the library
 * gives of its own; those of the next two paragraphs hold for all, and are not repeated.
 *
 * ARGUMENTS. `client` is an id from NyxGetClientId and `handle` names a stored device. Handle 0 answers
 * NYX_ERROR_INVALID_HANDLE, and then a null pointer, or client 0 where a function says that it must not be 0,
 * NYX_ERROR_INVALID_PARAMETER, unless a function says otherwise. Texts are in the ANSI code page and end with a zero.
 * The library keeps no pointer beyond the call, except to callbacks.
 *
 * THE BUFFER RULE. An output is a buffer, its size in bytes, and `needed`, which receives the value's size in bytes,
 * a text's terminating zero included. The value is copied only when all of it fits; otherwise the answer is
 * NYX_ERROR_INSUFFICIENT_BUFFER, and the call can be repeated with `*needed` bytes. After any other failure,
 * `*needed` is 0 or was not written. To learn the size, pass a small buffer rather than none: a null buffer is a bad
 * argument, and so is size 0 for a text.
 *
 * PROPERTIES. A device is described by a property text, a flat run of elements such as
 * "<Handle>101</Handle><Portname>USB001</Portname>". Filters and parameters have the same form. A `key` is a whole
 * descriptor (see NYX_DESCRIPTOR). The getters read the store that all processes share, so the device need not be
 * open. They answer NYX_ERROR_NOT_FOUND for a device or a property that is not stored, and
 * NYX_ERROR_DATATYPE_MISMATCH for a descriptor of another type.
 *
 * THREADS. Any thread may call any function at any time, but not from DllMain. What holds for callbacks, and for the
 * calls that they make, is told under "Callbacks".
 */
#ifndef TAVDEX_NYX_H
#define TAVDEX_NYX_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* --- Types and constants ------------------------------------------------------------------------------------------ */

/* A Win32 error code; 0 is success. */
typedef uint32_t NyxStatus;
/* Stands for one user of the library within the process: opens, jobs and registrations belong to it. Never 0. */
typedef uint32_t NyxClientId;
/* Stands for one device, in every process and for as long as the device is stored. Never 0. */
typedef uint32_t NyxHandle;

/* The codes that the library gives a meaning of its own. They equal those of <winerror.h>. */
#define NYX_ERROR_SUCCESS 0u
#define NYX_ERROR_INVALID_FUNCTION 1u /* not initialized; not for this device, or not in its present state */
#define NYX_ERROR_FILE_NOT_FOUND 2u   /* nothing to delete; no stored cache */
#define NYX_ERROR_ACCESS_DENIED 5u    /* the job is another's; the request may not be sent */
#define NYX_ERROR_INVALID_HANDLE 6u   /* handle 0; no such device open; transport not installed */
#define NYX_ERROR_OUTOFMEMORY 14u
#define NYX_ERROR_BAD_COMMAND 22u /* the device rejected the command */
#define NYX_ERROR_NOT_SUPPORTED 50u
#define NYX_ERROR_DUP_NAME 52u /* the port name is taken */
#define NYX_ERROR_INVALID_PARAMETER 87u
#define NYX_ERROR_INSUFFICIENT_BUFFER 122u /* see the buffer rule */
#define NYX_ERROR_BUSY 170u                /* the device is in use */
#define NYX_ERROR_POSSIBLE_DEADLOCK 1131u  /* only to a call made inside a callback */
#define NYX_ERROR_DEVICE_NOT_CONNECTED 1167u
#define NYX_ERROR_NOT_FOUND 1168u      /* no such device, property or cache entry */
#define NYX_ERROR_NO_MATCH 1169u       /* the device's certificate was not accepted */
#define NYX_ERROR_INTERNAL_ERROR 1359u /* also for an unknown exception, from a plug-in or a callback */
#define NYX_ERROR_TIMEOUT 1460u
#define NYX_ERROR_DATATYPE_MISMATCH 1629u /* the descriptor names another type */
#define NYX_ERROR_UNKNOWN_PORT 1796u      /* no stored device uses the port */

/*
 * Transports, and the types that stand for several. To discovery and the lists of stored devices, the local one is
 * USB1 and the network one IPv4.
 */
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
#define NYX_JOB_TRUE_END 8u /* the bytes are a 32-bit 1, or 0 when the printer took too long to complete the job */

/* NYX_CATEGORY_DISCOVERY: the bytes are the device's property text. */
#define NYX_DEVICE_FOUND 1u

/*
 * NYX_CATEGORY_SCAN_PERFORMANCE: the steps of an ESC-command scan, told to the clients of the printer in the same
 * device when the setting "KelScanPerformanceNotifications" is not 0.
 */
#define NYX_SCAN_STARTED 50u
#define NYX_SCAN_ENDED 51u
#define NYX_SCAN_JOB_ENDING 53u

/*
 * Types of a printer's alerts, as bits of a mask. An alert is an NPA packet that the interpreter takes for one: byte 0
 * is A5, the high four bits of byte 4 are set, and byte 5 tells its kind, and so its type:
 *
 *     byte 5 01 or 80   NYX_ALERTS_PRINTER_INKJET
 *     byte 5 03         of NYX_ALERTS_EXTENSION, 0x00000400 shifted left by n when byte 6 has bit n alone set
 *     byte 5 73         NYX_ALERTS_PRINTER_INKJET when byte 7 is 1, else 0x00200000 when byte 9 is 1, else 0x00400000,
 *                       0x00800000 or 0x01000000 when byte 10 is 1, 2 or 4; the last four are NYX_ALERTS_EXTENDED
 *     byte 5 E1         NYX_ALERTS_PANEL
 *
 * A byte beyond the packet's end counts as 0. An alert goes to each client whose mask holds its type, and one of no
 * type, such as a byte 6 with two bits set, to nobody. Two alerts of an all-in-one printer, both of the type
 * NYX_ALERTS_PRINTER_INKJET, are its power-on reset A5 .. .. .. FF 01 00 00 and its status alert
 * A5 .. .. .. F0 73 01 01 10 01 10 00 of at least 24 bytes, which carries entries laid out as those of the cache (see
 * NyxGetCachePrinter). When byte 14 is 2, bytes 15 and 16 count them and they follow from byte 17; when it is 1, entry
 * 17 is byte 18 and entry 18 bytes 22 and 23.
 */
#define NYX_ALERTS_EXTENSION 0x0003FC00u /* eight types, one for each bit of the alert's seventh byte */
#define NYX_ALERTS_PANEL 0x00080000u
#define NYX_ALERTS_PRINTER_INKJET 0x00100000u
#define NYX_ALERTS_EXTENDED 0x01E00000u /* four types */

/*
 * A property is addressed by its descriptor. The type is "String", "Long" (decimal in the property text) or
 * "ByteArray" (hexadecimal); the access is "ReadOnly" or "Writeable". A name that holds markup, one of the characters
 * < > & / " ' = or a control character, is a bad argument to the property getters and setters of every device; so is a
 * blank to the setters.
 */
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

/*
 * Of a printer. When a discovery finds a stored printer again, its new text replaces the stored one, but for a stored
 * NYX_PROPERTY_PORTNAME that is not empty and a stored NYX_PROPERTY_TRUE_END_OF_JOB (on RUV3, but for the stored port
 * when the new text names none). So NYX_PROPERTY_TRIPLET_JOB_ID, NYX_PROPERTY_KEL_LOCK_VERSION and
 * NYX_PROPERTY_NPA_WRAP_VERSION, which only the store holds, are gone after any discovery of the printer, also after
 * the local one that the thread of NyxRegisterForReportsHids runs every 15 seconds.
 *
 * NYX_PROPERTY_TRUE_END_OF_JOB is for a laser printer's transport, which is given it, or 0 when it is not set, at the
 * start of each job; the library does nothing else with it. An all-in-one printer tells the true end of every job but
 * a firmware update (NYX_JOB_TRUE_END), whatever it says.
 */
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

/* --- Callbacks ---------------------------------------------------------------------------------------------------- */

/*
 * The bytes and texts that a callback is given last until it returns. It may call any function, also unregister
 * anybody or close its own device. The two enumeration callbacks are ordinary code of the calling thread; the rest of
 * this is about those for events, which should return soon, since the device's next event waits for them.
 *
 * THREAD. "A transport's thread" is whichever the transport delivers on. That may be a client's own, in the middle of
 * a call and with the device locked.
 *
 * ONE AT A TIME. Callbacks that run under the one lock of their kind do not overlap, whatever the device and the
 * client. But no event is dropped or left hanging: a callback that blocks for more than ten seconds, or that waits for
 * the very thread which brings the next event, can be overtaken by that event. A printer's notifications have a lock
 * for each printer. Two kinds have no such lock, and may run on several threads at once: a card reader's data, and a
 * scanner's status records.
 *
 * UNREGISTERING waits for the running callbacks of its kind, and so does registering: once it has returned, the
 * client's callback has too, and is not called again. So do not unregister while holding a lock that a callback takes.
 * It does not wait when it is called from inside a callback, nor for the two kinds without a lock. Then a call that
 * another thread has already begun may still arrive or go on. Closing a device is no way to unregister, but for the
 * last close of a printer, which unregisters every client of its alerts and notifications, and waits for the running
 * callbacks of that printer alone.
 *
 * CALLS FROM INSIDE A CALLBACK give way rather than hang. One that needs a device, or the turn to discover, answers
 * NYX_ERROR_POSSIBLE_DEADLOCK: at once when the thread that has it is seen to wait for the callback, also by waiting
 * for the end of the callback's thread (as a call does for the thread that carries out its exchange), and otherwise
 * after waiting ten seconds. It can be repeated once the callback has returned. A request whose reply would have to
 * come on the callback's own thread times out.
 */

/* One stored device. On the calling thread, before the enumeration returns; no lock is held. */
typedef void (*NyxEnumCallback)(NyxClientId client, NyxHandle handle);

/*
 * One device, with the name and port of the Windows printer that leads to it. On the calling thread, before the
 * enumeration returns; no lock is held.
 */
typedef void (*NyxWindowsEnumCallback)(NyxClientId client, NyxHandle handle, const char* printObjectName,
                                       const char* portName);

/*
 * A state or an event; `bytes` may be null when `size` is 0.
 *
 *     of a printer    On the thread whose call caused it, with that printer locked, or on a transport's thread. The
 *                     steps of a scan come with the scanner locked instead. Under the one lock of that printer's
 *                     notifications.
 *     of a HID        On a transport's thread, under the one lock of all HID notifications. `id` is the new state,
 *                     which NyxGetCurrentStateHid tells only after the callbacks.
 *     of the system   On the thread on which the transport reports the device, under the one lock of all system
 *                     notifications. During a discovery, no other can start on the computer.
 */
typedef void (*NyxNotificationCallback)(NyxHandle handle, uint32_t category, uint32_t id, const uint8_t* bytes,
                                        uint32_t size, NyxClientId client);

/* A printer's alert, as the NPA packet that it sent. On a transport's thread, under the one lock of all alerts. */
typedef void (*NyxAlertCallback)(NyxHandle handle, const uint8_t* bytes, uint32_t size, NyxClientId client);

/*
 * What a scanner sends, on a transport's thread: the status records of an ESC-command scanner, with no lock held, or
 * the data of an object-store scanner, under the one lock of all such data. `reserved` is 0, and `mask` is that of
 * the registration.
 */
typedef void (*NyxScannerDataCallback)(NyxClientId client, uint32_t reserved, NyxHandle handle, uint32_t mask,
                                       const uint8_t* bytes, uint32_t size);

/*
 * On a transport's thread: a HID's report, under the one lock of its kind of registration (for one HID, or for all),
 * or a card reader's data, with no lock held.
 */
typedef void (*NyxDataCallback)(NyxClientId client, NyxHandle handle, const uint8_t* bytes, uint32_t size);

/*
 * A card reader's report, a property text to which the library adds "PORTNAME", the reader's port, and
 * "PRINTOBJECTNAME", the Windows printer on it. Whatever the device sent under those two names, in any form and
 * however often, is taken out first, so the report holds each of them once, at its end; a tag of theirs that only
 * the cutting put together stays as text, its "<" written "&lt;". On a transport's thread, under the one lock of all
 * such reports.
 */
typedef void (*NyxCardReaderReportCallback)(const char* report);

/* --- The library -------------------------------------------------------------------------------------------------- */

/*
 * Starts the library, or counts one more user of it. No thread runs and no transport is loaded until something needs
 * them. Answers 0, or the code of what failed in the start; after a failure the count is unchanged, and the call can
 * be repeated. A callback that the last NyxUninitialize is waiting for gets NYX_ERROR_POSSIBLE_DEADLOCK.
 */
NyxStatus NyxInitialize(void);

/*
 * Counts one user less. The last call waits for the calls and callbacks under way, stops the library's threads and
 * unloads its plug-ins; FreeLibrary is safe after it. From inside a callback, also that of an enumeration, the last
 * call answers NYX_ERROR_POSSIBLE_DEADLOCK and changes nothing.
 *
 * What devices send is dropped from its start on, so a call that still waits for a reply fails, and nothing waits for
 * devices any more: a request that would await a reply answers NYX_ERROR_TIMEOUT at once without being sent, a pause
 * before asking a device again, such as a poll for the true end of a job, ends at once, and a printer whose cache does
 * not come is not searched for. Of those requests, only the end of a print job and the unlock of an all-in-one printer
 * still go out, not waited for, so that the device is left neither in the job nor locked. A request that a transport is
 * already carrying out is waited for. Devices that are still open are abandoned, not closed. Every registration ends
 * but those for system notifications. Except for errors, the log stays off for the rest of the process, also after
 * another NyxInitialize. A call too many answers 0.
 */
NyxStatus NyxUninitialize(void);

/*
 * Hands out a new client id. Works at any time. Ids run on from the tick count at the first call, and are never 0,
 * 0xDEADBEEF or 0xAABBCCDD: the library uses those two itself.
 */
NyxStatus NyxGetClientId(NyxClientId* client);

/* These answer 0 and do nothing. */
NyxStatus NyxSetClientInfo(NyxClientId client, const char* key, const char* value);
NyxStatus NyxSuspend(void);
NyxStatus NyxResume(void);

/* --- For installers, with or without NyxInitialize ---------------------------------------------------------------- */

/* Creates the brand's registry key, in the 64-bit and the 32-bit view. Answers 0 regardless, also when it could not. */
NyxStatus NyxInstall(void);

/*
 * Has the listed transports uninstall themselves, removes the firewall rules of the product's programs and deletes
 * this library's settings. With the brand's last library the stored devices go too, unless the setting
 * "DeleteStoreOnUninstall" is 0. The log stays off for the rest of the process. Answers 0, also when a listed DLL
 * does not load.
 */
NyxStatus NyxUninstall(void);

/*
 * Lists a transport's DLL, given as for LoadLibrary, in the settings under the transport name that it reports, and has
 * the DLL that serves that name install itself. Only USB1 and IPv4 are served by a DLL, each by the one beside the
 * library that is named for it (tvdxusb1.dll and tvdx_ip1.dll beside tvdxcore.dll): a DLL that reports another name is
 * listed and answers 0, but nothing loads it again, and the devices of its name find no transport. Answers what loading
 * the DLL answers, such as 126 (ERROR_MOD_NOT_FOUND), or 127 (ERROR_PROC_NOT_FOUND) for one without a transport's
 * functions, and what its "TransportGetInfo" or the install answers.
 */
NyxStatus NyxAddTransport(const char* transport);

/*
 * Takes a transport off that list, by its own name or its DLL's, and unloads it. While this process is searching
 * through that transport or has one of its devices in use, the DLL stays loaded instead, until the last
 * NyxUninitialize, and those devices go on working. Devices of other transports, and handles that no store knows, keep
 * nothing loaded. USB1 and IPv4 are loaded when needed, listed or not. Answers 0 when the name was listed; otherwise
 * a DLL of that name is loaded to learn its transport, and the answer is what loading it answers, or
 * NYX_ERROR_FILE_NOT_FOUND when that transport is not listed.
 */
NyxStatus NyxRemoveTransport(const char* transport);

/*
 * Registers the brand's port monitor with the spooler, and then blocks for five seconds. One that is registered
 * already takes as long and answers ERROR_PRINT_MONITOR_ALREADY_INSTALLED or ERROR_ALREADY_EXISTS.
 */
NyxStatus NyxAddMonitor(void);

/* --- The host ----------------------------------------------------------------------------------------------------- */

/*
 * Reads NYX_PROPERTY_PC_NAME, NYX_PROPERTY_PIN_NUMBER or NYX_PROPERTY_CODE_PAGE as a text. Any other "String" key
 * reads back what another program stored under it beside those facts, in the shared setting "HostInfo1". Nothing
 * stored there, and a key of another type, answer NYX_ERROR_NOT_FOUND. A fact that was never set answers its default,
 * which is then stored: the first 14 characters of the computer's name, the default PIN, the ANSI code page. The
 * default PIN is the text "DefaultPinNumber" in this library's section "Settings", when that is four digits, and
 * otherwise "0000". The library never writes that setting.
 */
NyxStatus NyxGetHostInfo(NyxClientId client, const char* key, char* buffer, uint32_t bufferSize, uint32_t* needed);

/*
 * Sets one of those three for all processes; any other key answers NYX_ERROR_INVALID_PARAMETER, and so does a code
 * page that holds a tag (see NyxSetLongPrinter). The value ends at its zero: `valueSize` only must not be 0. The PIN
 * is stored sealed and is never logged.
 */
NyxStatus NyxSetHostInfo(NyxClientId client, const char* key, const char* value, uint32_t valueSize);

/* --- Discovery ---------------------------------------------------------------------------------------------------- */

/*
 * Has a transport, or each transport of a type, search for devices, and returns when they have finished. Each device
 * is announced to the clients of system notifications and then stored. USB1 and IPv4, the transports that have a
 * DLL, each own the devices stored under their name; the devices of the others are any transport's to report. So a
 * report is neither announced nor stored, only logged, when it names handle 0, holds its handle, NYX_PROPERTY_DEVICE
 * or NYX_PROPERTY_TRANSPORT more than once, or names the other of those two transports or a handle stored under it.
 * Nor is one stored whose handle the other stores while the clients are told. One discovery runs at a time on the
 * computer. Over several transports the answer is the last one's: an earlier failure is only logged. A system
 * notification's callback gets NYX_ERROR_POSSIBLE_DEADLOCK for the transport that is searching, and while another
 * thread discovers.
 *
 * `parameters`, which may be null, go to the transport. With an element "NOPERSIST" among them, nothing is stored.
 * With the NYX_PROPERTY_DISCOVERY_METHOD "hcpDiscoverer" and a NYX_PROPERTY_ADDRESS, that address is probed first:
 * the answer is NYX_ERROR_NOT_FOUND when it is silent for two seconds, and NYX_ERROR_NOT_SUPPORTED when it does not
 * support TWAIN. An address that holds a tag (see NyxSetLongPrinter) is a bad argument, and nothing is searched.
 *
 * A transport name that no plug-in serves searches nowhere, answers 0 and finds nothing; so do all transports when no
 * plug-in stands beside the DLL. The enumerations answer 0 then too, and list only what the stores already hold.
 */
NyxStatus NyxDiscovery(NyxClientId client, const char* transport, const char* parameters);

/*
 * Asks the transports to end the search that another thread is waiting for. `parameters` may be null. Answers what
 * the last transport does: NYX_ERROR_INVALID_FUNCTION for one that no plug-in serves.
 */
NyxStatus NyxCancelDiscovery(NyxClientId client, const char* transport, const char* parameters);

/* The MONITORINIT of <winsplp.h>. */
struct _MONITORINIT;

/*
 * For a port monitor inside the spooler: a discovery that stores nothing, and instead publishes the printers that it
 * finds in the monitor's own registry. Under the key "PrinterStore" each gets a REG_SZ value, named by its handle in
 * decimal, that holds its property text in UTF-16 without a terminating zero. Answers what the last transport's search
 * did, as NyxDiscovery does, and a null `parameters` is a bad argument; a failure to publish is not reported.
 */
NyxStatus NyxDiscoveryXcv(NyxClientId client, const char* transport, const char* parameters,
                          struct _MONITORINIT* monitor);

/*
 * Read and change the parameters that one transport searches with when it is given none. Both answer
 * NYX_ERROR_INVALID_FUNCTION for a transport that no plug-in serves, and for a type such as NYX_ALL_TRANSPORT.
 */
NyxStatus NyxGetDiscoveryDefaults(NyxClientId client, const char* transport, char* buffer, uint32_t bufferSize,
                                  uint32_t* needed);
NyxStatus NyxSetDiscoveryDefaults(NyxClientId client, const char* transport, const char* defaults);

/*
 * Tells the client, which must not be 0, of every device that this process finds: NYX_CATEGORY_DISCOVERY and
 * NYX_DEVICE_FOUND, whatever `category` says. That includes the searches that other functions make on their own.
 *
 * A device is announced before it is stored. So inside the callback a new one cannot be opened or enumerated yet, and
 * the getters give the old values of a known one: read the property text in `bytes` instead.
 *
 * A second registration replaces the first, and one lasts until it is unregistered, even across NyxUninitialize.
 * Unregistering answers 0 also to a client that is not registered.
 */
NyxStatus NyxRegisterForSystemNotifications(NyxClientId client, uint32_t category, NyxNotificationCallback callback);
NyxStatus NyxUnregisterForSystemNotifications(NyxClientId client);

/* --- The known devices -------------------------------------------------------------------------------------------- */

/*
 * Call back for each stored device of a transport or transport type; they search for nothing. `filter` may be null.
 * A device passes it when it has each of the filter's elements with the same value, in any letter case, or has that
 * value among its NYX_PROPERTY_IPV6_ADDRESSES. They answer 0; a transport that no stored device names lists nothing.
 */
NyxStatus NyxEnumPrinters(NyxClientId client, const char* transport, const char* filter, NyxEnumCallback callback);
NyxStatus NyxEnumScanners(NyxClientId client, const char* transport, const char* filter, NyxEnumCallback callback);

/* The same, except that `filter` is not read. */
NyxStatus NyxEnumHids(NyxClientId client, const char* transport, const char* filter, NyxEnumCallback callback);
NyxStatus NyxEnumCardReaders(NyxClientId client, const char* transport, const char* filter, NyxEnumCallback callback);

/*
 * Find the stored device on a port. `name` is the port's name or, as "\\server\share", that of a shared printer of
 * this computer. When there is none they run a local discovery and look once more, and then answer
 * NYX_ERROR_UNKNOWN_PORT with handle 0. For a scanner, an empty name is a bad argument.
 */
NyxStatus NyxEnumSpecificPrinter(NyxClientId client, const char* name, NyxHandle* handle);
NyxStatus NyxEnumSpecificScanner(NyxClientId client, const char* name, NyxHandle* handle);

/* The same, by the port's name alone. */
NyxStatus NyxEnumSpecificHid(NyxClientId client, const char* name, NyxHandle* handle);

/* By either name, but without the discovery. */
NyxStatus NyxEnumSpecificCardReader(NyxClientId client, const char* name, NyxHandle* handle);

/*
 * Run a local discovery, and call back for each printer of this computer whose port is that of a stored printer
 * which this installation supports: with the handle of that printer, or of the scanner or HID on the same port. Here
 * NYX_LOCAL_TRANSPORT also stands for PAR1, and NYX_NETWORK_TRANSPORT for RUV1 and RUV3. `filter` may be null; a
 * NYX_PROPERTY_ONLINE of 1 in it leaves out the printers that work offline. When the spooler fails, they answer its
 * code, but the scanners' list answers 0.
 */
NyxStatus NyxEnumWindowsPrinters(NyxClientId client, const char* transport, const char* filter,
                                 NyxWindowsEnumCallback callback);
NyxStatus NyxEnumWindowsScanners(NyxClientId client, const char* transport, const char* filter,
                                 NyxWindowsEnumCallback callback);
NyxStatus NyxEnumWindowsHids(NyxClientId client, const char* transport, const char* filter,
                             NyxWindowsEnumCallback callback);

/* NYX_ERROR_DUP_NAME when a stored printer has this port name, in the same letter case, and otherwise 0. */
NyxStatus NyxValidatePortName(NyxClientId client, const char* name);

/* --- Printers ----------------------------------------------------------------------------------------------------- */

/*
 * Opens a stored printer; any other handle answers NYX_ERROR_INVALID_HANDLE. Any number of clients may, each as often
 * as it likes. Jobs, exchanges and registrations need a printer that some client of this process has open, and answer
 * NYX_ERROR_INVALID_HANDLE without. Its registrations end when the last of them closes it: once that close has
 * returned, no alert or notification reaches a callback that was registered before, and those that were running have
 * returned. A close from inside a callback waits for none of them.
 *
 * When the open fails with anything but NYX_ERROR_BUSY, the transport is asked to find the device again, and the
 * answer is that of a second attempt. So it answers 0, NYX_ERROR_INVALID_HANDLE for a handle that no store holds or
 * whose transport no plug-in serves, NYX_ERROR_BUSY, or what the transport answers to opening the connection and, for
 * a laser printer, to asking whether it speaks NPA; a laser printer that is stored as not yet verified, and that the
 * search does not verify, answers NYX_ERROR_INVALID_FUNCTION.
 */
NyxStatus NyxOpenPrinter(NyxClientId client, NyxHandle handle);

/*
 * Undoes one open of this client, whatever the device answers. A client's last close cancels and ends its job. The
 * last close of all abandons a job whose owner has not opened the printer, but an all-in-one printer is unlocked as at
 * the end of a job. A client without an open changes nothing: it gets NYX_ERROR_INVALID_FUNCTION while another uses
 * the printer, and NYX_ERROR_INVALID_HANDLE when nobody does. The last close closes the connections that the open took,
 * and gives them back to the transport that lent them, also when the store or the transport names others by then. The
 * same holds for the other kinds of device. The last close of a printer waits for that printer's callbacks under way,
 * and for no other printer's, so do not call it while holding a lock that such a callback takes.
 *
 * A close with an open answers 0, but the last close of all what the transport answers to closing the connection.
 */
NyxStatus NyxClosePrinter(NyxClientId client, NyxHandle handle);

/*
 * Removes the printer from the store. NYX_ERROR_BUSY while this process has it open, and NYX_ERROR_FILE_NOT_FOUND when
 * no store holds it.
 */
NyxStatus NyxDeletePrinter(NyxClientId client, NyxHandle handle);

/*
 * Start a job, which the client then owns. NYX_ERROR_ACCESS_DENIED while there is one, also the client's own.
 * `printObject` is the Windows printer's name. The other three names may be null; the narrow function sends a blank
 * in place of an empty user name. Besides, NYX_ERROR_INVALID_HANDLE for a printer that is not open in this process,
 * what the transport answers to opening the print connection and to the job's first requests, and from an all-in-one
 * printer NYX_ERROR_BUSY when it does not grant the lock. When an all-in-one printer rejects the job, the start answers
 * 0 all the same: the job is then canceled, and its data are dropped until its end.
 */
NyxStatus NyxStartJobPrinter(NyxClientId client, NyxHandle handle, uint32_t spoolerJobId, const char* printObject,
                             const char* hostName, const char* jobName, const char* userName);
NyxStatus NyxStartJobPrinterW(NyxClientId client, NyxHandle handle, uint32_t spoolerJobId, const wchar_t* printObject,
                              const wchar_t* hostName, const wchar_t* jobName, const wchar_t* userName);

/*
 * Sends a block of the job, which must not be empty, and returns when the transport has taken it. `*bytesWritten`
 * tells how much that was, also after a failure. NYX_ERROR_ACCESS_DENIED to all but the job's owner,
 * NYX_ERROR_INVALID_HANDLE for a printer that is not open in this process, and otherwise what the transport's write
 * answers.
 *
 * Once the job is canceled, every write repeats the cancel and answers what that does, normally 0, but
 * NYX_ERROR_INVALID_FUNCTION from a laser printer whose job had failed before. So a write does not tell of a cancel; an
 * all-in-one printer sends NYX_JOB_CANCELED during the first write after it.
 */
NyxStatus NyxWritePrinter(NyxClientId client, NyxHandle handle, const uint8_t* buffer, uint32_t bufferSize,
                          uint32_t* bytesWritten);

/*
 * Ends the client's job, whatever the printer answers. Also a job that was canceled or has failed must be ended.
 * NYX_ERROR_ACCESS_DENIED to all but the owner, and NYX_ERROR_INVALID_HANDLE for a printer that is not open in this
 * process. A job that the last close of all abandons from inside a callback of this end answers
 * NYX_ERROR_INVALID_FUNCTION: the printer never got its end. Otherwise an all-in-one printer answers 0, however its
 * requests fared. A laser printer answers what its end-of-job request does: 0, NYX_ERROR_BAD_COMMAND when the
 * printer rejects it, NYX_ERROR_TIMEOUT when no reply comes, or what the transport answers; one that does not speak
 * NPA sends none, and answers 0.
 */
NyxStatus NyxEndJobPrinter(NyxClientId client, NyxHandle handle);

/*
 * Cancels the job, whoever owns it; another thread may be writing meanwhile. Answers NYX_ERROR_INVALID_HANDLE for
 * handle 0, and otherwise 0 regardless: also when there is no job or no such printer, and when the printer refuses. On
 * a laser printer the call waits for a write that is under way, and drops the job only after a write has failed.
 */
NyxStatus NyxCancelJobPrinter(NyxClientId client, NyxHandle handle);

/*
 * Sets a job string of an all-in-one printer, as a decimal text. It holds for the jobs to come, while the printer
 * stays open, and any key is taken. A laser printer answers NYX_ERROR_INVALID_FUNCTION, a printer that is not open in
 * this process and a null `value` NYX_ERROR_INVALID_HANDLE; otherwise the answer is 0.
 */
NyxStatus NyxSetJobStringPrinter(NyxClientId client, NyxHandle handle, const char* key, const char* value);

/*
 * Send a request and wait for the reply; the two do the same. The buffer rule holds, but a reply that did not fit is
 * lost: the device has already acted on the request. Answers, besides 0 and what the transport answers:
 *
 *     NYX_ERROR_ACCESS_DENIED         before anything else, unless an interpreter knows the bytes and allows them
 *     NYX_ERROR_INVALID_HANDLE        the printer is not open in this process
 *     NYX_ERROR_INVALID_FUNCTION      from a laser printer that does not speak NPA, or whose job has lost its
 *                                     connection or was canceled after a failed write
 *     NYX_ERROR_BUSY                  during the job of an all-in-one printer
 *     NYX_ERROR_BAD_COMMAND           the device rejected the request
 *     NYX_ERROR_TIMEOUT               the transport had no reply within the time-out that it was given (see
 *                                     NYX_PROPERTY_TEMP_BIDI_TIMEOUT); a transport that answers 0 without a reply
 *                                     gives an empty one
 *     NYX_ERROR_INSUFFICIENT_BUFFER   the reply did not fit
 */
NyxStatus NyxExchangeBidiPrinter(NyxClientId client, NyxHandle handle, const uint8_t* request, uint32_t requestSize,
                                 uint8_t* reply, uint32_t replySize, uint32_t* needed);
NyxStatus NyxExchangeNpaPrinter(NyxClientId client, NyxHandle handle, const uint8_t* request, uint32_t requestSize,
                                uint8_t* reply, uint32_t replySize, uint32_t* needed);

/*
 * The library's view of the printer, which need not be open. An all-in-one printer is NYX_PRINTER_IDLE,
 * NYX_PRINTER_PRINTING or NYX_PRINTER_ERROR. A laser printer says 1 while it is closed and 3 while it is open,
 * printing or not. Like those of scanners and HIDs, this function checks `state` before the handle, and then answers
 * NYX_ERROR_INVALID_HANDLE for a printer that no store holds.
 */
NyxStatus NyxGetCurrentStatePrinter(NyxClientId client, NyxHandle handle, uint32_t* state);

/*
 * Reads the status cache of an all-in-one printer, which need not be open. One that fitted the buffer is also
 * stored, as NYX_PROPERTY_PERSISTED_PRINTER_CACHE. After a time-out the printer is searched for and asked once more.
 * During a job the cache may be the last one read. NYX_ERROR_INVALID_FUNCTION when there is none, and from a laser
 * printer; NYX_ERROR_TIMEOUT when the second request too had no reply; NYX_ERROR_INVALID_HANDLE for a printer that no
 * store holds.
 *
 * The cache is the printer's reply without its first 8 bytes: 7 bytes that the library does not read, then entries to
 * the end, each a 16-bit id (high byte first), the length of its value in one byte, and the value.
 * NYX_PROPERTY_NETWORK_CONNECTION is the first byte of entry 1400.
 */
NyxStatus NyxGetCachePrinter(NyxClientId client, NyxHandle handle, uint8_t* buffer, uint32_t bufferSize,
                             uint32_t* needed);

/*
 * Reads a number; 0 after a failure. NYX_PROPERTY_NETWORK_CONNECTION comes from the stored cache: it answers
 * NYX_ERROR_FILE_NOT_FOUND while there is none, NYX_ERROR_NOT_FOUND when it has no entry 1400 with a value, and
 * NYX_ERROR_INSUFFICIENT_BUFFER when it is longer than 2048 bytes.
 */
NyxStatus NyxGetLongPrinter(NyxClientId client, NyxHandle handle, const char* key, uint32_t* value);

/*
 * Reads a text; an empty one after a failure. NYX_PROPERTY_TRANSPORT_STRING is the device's whole property text.
 * NYX_PROPERTY_PRINTEROBJECTNAME is the name of the Windows printer that leads to the device, or empty; it costs a
 * local discovery.
 */
NyxStatus NyxGetStringPrinter(NyxClientId client, NyxHandle handle, const char* key, char* buffer, uint32_t bufferSize,
                              uint32_t* needed);

/*
 * Reads a stored text, each byte widened to a character; the computed ones are not to be had. Sizes count bytes. Its
 * first character is zeroed first, so a failure leaves an empty text.
 */
NyxStatus NyxGetWideStringPrinter(NyxClientId client, NyxHandle handle, const char* key, wchar_t* buffer,
                                  uint32_t bufferSize, uint32_t* needed);

/*
 * Reads bytes: a stored property, or NYX_PROPERTY_PERSISTED_PRINTER_CACHE, which answers NYX_ERROR_FILE_NOT_FOUND while
 * none is stored.
 */
NyxStatus NyxGetByteArrayPrinter(NyxClientId client, NyxHandle handle, const char* key, uint8_t* buffer,
                                 uint32_t bufferSize, uint32_t* needed);

/*
 * Change a property on the printer, which need not be open, and when that succeeds in the store. Three are only stored:
 * NYX_PROPERTY_TRIPLET_JOB_ID, NYX_PROPERTY_KEL_LOCK_VERSION and NYX_PROPERTY_NPA_WRAP_VERSION. The store takes that
 * one property alone, so what another process set on the printer meanwhile stays, and a printer that another process
 * deleted meanwhile stays deleted; those three then answer NYX_ERROR_INVALID_HANDLE, as for a printer never stored.
 *
 * The setters of every device kind take a descriptor that names its property and is writeable. They refuse as a bad
 * argument, whatever access it claims, one of a property given as "ReadOnly" above, or of one that only transports or
 * the library write: "1284DeviceId", "Unverified", "TransportType", "Listening", "MaxWritePacketSize",
 * "NpaRevisionLevel" and the six whose names begin with "HttpPost". Then one of another type than the setter's answers
 * NYX_ERROR_DATATYPE_MISMATCH, but for the commands below and NYX_PROPERTY_SET_SCAN_PROFILE. The printer's setters
 * also refuse an empty byte array; a name that, with a blank, begins a longer one of the printer's, as "Printer" does
 * "Printer Model"; and a text that holds a tag: a '<', an optional '/', one or more characters that are not markup,
 * and then '>', '/' or white space. A refused call sends and stores nothing.
 *
 * Two keys of NyxSetStringPrinter are commands. NYX_PROPERTY_TEMP_BIDI_TIMEOUT sets the time-out of the open
 * printer's next exchange, in milliseconds as a signed decimal number; 0, a negative number or one beyond 2147483647
 * leaves it to the setting "BidiTimeout". NYX_PROPERTY_CANCEL_PREVIOUS_JOBS cancels and ends the job of every
 * printer that is open in this process, whichever client owns it and whatever the handle and the value are, and
 * answers 0.
 */
NyxStatus NyxSetLongPrinter(NyxClientId client, NyxHandle handle, const char* key, uint32_t value);
NyxStatus NyxSetStringPrinter(NyxClientId client, NyxHandle handle, const char* key, const char* value);
NyxStatus NyxSetByteArrayPrinter(NyxClientId client, NyxHandle handle, const char* key, const uint8_t* value,
                                 uint32_t valueSize);

/*
 * Has the printer send the alerts whose types are in `mask` (see NYX_ALERTS_...). Neither that nor the client may be
 * 0. A second registration replaces the first. NYX_ERROR_INVALID_FUNCTION when the printer does not agree, and to an
 * unregistering client that is not registered.
 */
NyxStatus NyxRegisterForAlertsPrinter(NyxClientId client, NyxHandle handle, uint32_t mask, NyxAlertCallback callback);
NyxStatus NyxUnregisterForAlertsPrinter(NyxClientId client, NyxHandle handle);

/*
 * Tells the client, which must not be 0, of the printer's states and of the events of its jobs, whatever `category`
 * says, for as long as the printer stays open. A laser printer tells only of NYX_PRINTER_ERROR, and of what its
 * transport announces. A second registration replaces the first. NYX_ERROR_INVALID_FUNCTION to an unregistering client
 * that is not registered.
 */
NyxStatus NyxRegisterForNotificationsPrinter(NyxClientId client, NyxHandle handle, uint32_t category,
                                             NyxNotificationCallback callback);
NyxStatus NyxUnregisterForNotificationsPrinter(NyxClientId client, NyxHandle handle);

/* --- Scanners ----------------------------------------------------------------------------------------------------- */

/*
 * AN ESC-COMMAND SCANNER'S RECORDS. Of what such a scanner sends, only status records reach the clients' callbacks,
 * each block as its transport handed it on:
 *
 *     bytes 0 to 2   1B 53 02
 *     bytes 3 to 7   the scanner's own
 *     byte 8         the status: while scanning, 0, 7, 8 and 9 let the scan go on, and any other value ends it
 *     bytes 9 on     the scanner's own, such as a band of the page
 *
 * A block that begins 1B 53 53 ends the scan too, and reaches nobody. A record that ends the scan reaches the clients
 * after the scanner has taken note of it, so that one who sees it can end the job at once. After a cancel, only
 * records whose status is not 0, the answers to the abort, reach the clients. When the connection drops during a
 * scan, the clients are given a record as if the scanner had sent it: the bytes of NYX_PROPERTY_AIO_COMM_ERROR when
 * that is set, or else the interpreter's. Between the end of a scan and the end of its job, all that comes is dropped.
 */

/*
 * Open, close and delete a scanner as the printer's functions do a printer, but a close does not take a job from its
 * owner. So an open answers 0, NYX_ERROR_INVALID_HANDLE for a handle that no store holds or whose transport no plug-in
 * serves, NYX_ERROR_BUSY, or what the transport answers to opening the connection; a close answers what the transport
 * answers to closing it, and a client without an open gets NYX_ERROR_INVALID_FUNCTION while another uses the scanner
 * and NYX_ERROR_INVALID_HANDLE when nobody does; a delete answers NYX_ERROR_BUSY while this process has the scanner
 * open, and NYX_ERROR_FILE_NOT_FOUND when no store holds it.
 *
 * For a scanner on the network, an open also asks the security manager, if there is one, to let its traffic through
 * the firewall; so does the end of a job.
 */
NyxStatus NyxOpenScanner(NyxClientId client, NyxHandle handle);
NyxStatus NyxCloseScanner(NyxClientId client, NyxHandle handle);
NyxStatus NyxDeleteScanner(NyxClientId client, NyxHandle handle);

/*
 * Starts a scan, which the client then owns; its data go to the NyxScannerDataCallback. `parameters` may be null.
 * NYX_ERROR_ACCESS_DENIED while there is a job, and NYX_ERROR_INVALID_HANDLE for a scanner that is not open in this
 * process. An ESC-command scanner answers what its start request does: NYX_ERROR_BAD_COMMAND when the scanner rejects
 * it, NYX_ERROR_TIMEOUT when no reply comes.
 */
NyxStatus NyxStartJobScanner(NyxClientId client, NyxHandle handle, const char* parameters);

/*
 * Ends the client's job, whatever the scanner answers. NYX_ERROR_ACCESS_DENIED to all but the owner, and
 * NYX_ERROR_INVALID_HANDLE for a scanner that is not open in this process. With an ESC-command scanner, first wait for
 * the record that ends the scan, or cancel: while it is scanning it answers NYX_ERROR_INVALID_FUNCTION, and then takes
 * no other job until all its clients have closed it.
 */
NyxStatus NyxEndJobScanner(NyxClientId client, NyxHandle handle);

/*
 * Aborts the scan, whoever owns it, without waiting for the scanner to stop. An object-store scanner, and an
 * ESC-command scanner with no scan under way, answer NYX_ERROR_INVALID_FUNCTION; a scanner that is not open in this
 * process NYX_ERROR_INVALID_HANDLE.
 */
NyxStatus NyxCancelJobScanner(NyxClientId client, NyxHandle handle);

/*
 * Gives an ESC-command scanner the bytes, in hexadecimal, of NYX_PROPERTY_SCAN_START, NYX_PROPERTY_SCAN_ABORT or
 * NYX_PROPERTY_AIO_COMM_ERROR, and answers 0. An object-store scanner answers NYX_ERROR_INVALID_FUNCTION, a scanner
 * that is not open in this process and a null `value` NYX_ERROR_INVALID_HANDLE.
 */
NyxStatus NyxSetJobStringScanner(NyxClientId client, NyxHandle handle, const char* key, const char* value);

/*
 * Asks an object-store scanner, between jobs, for NYX_PROPERTY_HOST_INFO or NYX_PROPERTY_GET_ADF_STATUS. The value
 * comes as an element of that name; any other key is a bad argument. `buffer` and `needed` may be null. An ESC-command
 * scanner, and an object-store scanner during a job, answer NYX_ERROR_INVALID_FUNCTION; a scanner that is not open in
 * this process NYX_ERROR_INVALID_HANDLE. Otherwise the answer is that of the requests to the scanner, then the buffer
 * rule.
 */
NyxStatus NyxGetJobStringScanner(NyxClientId client, NyxHandle handle, const char* key, char* buffer,
                                 uint32_t bufferSize, uint32_t* needed);

/*
 * Sends a request and waits for the reply, as NyxExchangeBidiPrinter does, but neither size may be 0. Answers, besides
 * 0 and what the transport answers: NYX_ERROR_ACCESS_DENIED before anything else, unless an interpreter knows the bytes
 * and allows them; NYX_ERROR_INVALID_HANDLE for a scanner that is not open in this process; NYX_ERROR_INVALID_FUNCTION
 * from an ESC-command scanner while a job is under way; NYX_ERROR_BAD_COMMAND, NYX_ERROR_TIMEOUT and
 * NYX_ERROR_INSUFFICIENT_BUFFER as there. An object-store scanner posts a request that is a scan profile with data to
 * the scanner over HTTP or HTTPS, and then answers NYX_ERROR_NO_MATCH when the scanner's certificate was not accepted,
 * 1326 (ERROR_LOGON_FAILURE) or NYX_ERROR_ACCESS_DENIED when the scanner refused it over HTTP or HTTPS, and 31
 * (ERROR_GEN_FAILURE) when it could be reached in neither way.
 */
NyxStatus NyxExchangeDataScanner(NyxClientId client, NyxHandle handle, const uint8_t* request, uint32_t requestSize,
                                 uint8_t* reply, uint32_t replySize, uint32_t* needed);

/*
 * An ESC-command scanner always says 0. An object-store scanner answers NYX_ERROR_INVALID_FUNCTION, and a scanner that
 * no store holds NYX_ERROR_INVALID_HANDLE.
 */
NyxStatus NyxGetCurrentStateScanner(NyxClientId client, NyxHandle handle, uint32_t* state);

/*
 * Read a stored property, as the printer's getters do, without NYX_PROPERTY_NETWORK_CONNECTION: NYX_ERROR_NOT_FOUND
 * for a scanner or a property that is not stored, NYX_ERROR_DATATYPE_MISMATCH for a descriptor of another type, and
 * the buffer rule. NYX_PROPERTY_TRANSPORT_STRING and NYX_PROPERTY_PRINTEROBJECTNAME are read as for a printer.
 */
NyxStatus NyxGetLongScanner(NyxClientId client, NyxHandle handle, const char* key, uint32_t* value);
NyxStatus NyxGetStringScanner(NyxClientId client, NyxHandle handle, const char* key, char* buffer, uint32_t bufferSize,
                              uint32_t* needed);

/*
 * A command to an open scanner; nothing is stored. Between jobs, an object-store scanner takes
 * NYX_PROPERTY_SET_SCAN_PROFILE, with a permanent scan profile as the value, and no other key. An ESC-command scanner
 * takes NYX_PROPERTY_TEMP_BIDI_TIMEOUT, as a printer does, and ignores any other key that the setters take (see
 * NyxSetLongPrinter).
 */
NyxStatus NyxSetStringScanner(NyxClientId client, NyxHandle handle, const char* key, const char* value);

/*
 * Passes what the scanner sends to the client. Both answer 0 for any handle but 0, yet the records of an ESC-command
 * scanner reach only those who registered while it was open. A registration outlasts the scanner's close. With an
 * ESC-command scanner a client's first one holds until it unregisters, with an object-store scanner its latest.
 * `mask` selects nothing: it is handed back to the callback. A null callback is never called.
 */
NyxStatus NyxRegisterForAsyncDataScanner(NyxClientId client, NyxHandle handle, uint32_t mask,
                                         NyxScannerDataCallback callback);
NyxStatus NyxUnregisterForAsyncDataScanner(NyxClientId client, NyxHandle handle);

/*
 * Asks the driver of a USB scanner, which need not be stored, who it is. `param` is a property text whose
 * NYX_PROPERTY_CREATE_FILE_NAME is the device's path; the value is one with NYX_PROPERTY_VID, NYX_PROPERTY_PID and
 * NYX_PROPERTY_SERIAL_NUMBER. `buffer` may be null, to learn the size; the rest of a buffer that the value fits is
 * zeroed. A `param` without that element is a bad argument. A path that does not open answers what opening it does,
 * such as NYX_ERROR_FILE_NOT_FOUND, and a driver that refuses the request what it answers; a device descriptor too
 * short to hold the serial number's index answers 13 (ERROR_INVALID_DATA).
 */
NyxStatus NyxGetWiaScannerInfo(NyxClientId client, const char* param, char* buffer, uint32_t bufferSize,
                               uint32_t* needed);

/* --- HIDs --------------------------------------------------------------------------------------------------------- */

/*
 * Open, close and delete a HID as the printer's functions do a printer, but NYX_ERROR_DUP_NAME too ends an open without
 * a second attempt. So an open answers 0, NYX_ERROR_INVALID_HANDLE for a handle that no store holds or whose transport
 * no plug-in serves, NYX_ERROR_BUSY, NYX_ERROR_DUP_NAME, or what the transport answers to opening the connection; a
 * close answers what the transport answers to closing it, and a close without an open always answers
 * NYX_ERROR_INVALID_FUNCTION; a delete answers NYX_ERROR_BUSY while this process has the HID open, and
 * NYX_ERROR_FILE_NOT_FOUND when no store holds it.
 *
 * Registrations outlast a close. The library opens HIDs for its own purposes as well (see below), and those cannot be
 * deleted meanwhile. Each open takes what the store now holds of the HID, but while it is open it keeps its transport,
 * even if another transport has since reported a device of that handle.
 */
NyxStatus NyxOpenHid(NyxClientId client, NyxHandle handle);
NyxStatus NyxCloseHid(NyxClientId client, NyxHandle handle);
NyxStatus NyxDeleteHid(NyxClientId client, NyxHandle handle);

/* The state that the HID last reported while open, or 0. A handle that is not stored also answers 0, with state 0. */
NyxStatus NyxGetCurrentStateHid(NyxClientId client, NyxHandle handle, uint32_t* state);

/*
 * Read a stored property, as the printer's getters do, without NYX_PROPERTY_NETWORK_CONNECTION: NYX_ERROR_NOT_FOUND
 * for a HID or a property that is not stored, NYX_ERROR_DATATYPE_MISMATCH for a descriptor of another type, and the
 * buffer rule. NYX_PROPERTY_PRINTEROBJECTNAME is read as for a printer, and NYX_PROPERTY_TRANSPORT_STRING answers
 * NYX_ERROR_NOT_FOUND. A failure leaves the buffer as it was. NyxGetLongHid checks its pointers before the handle.
 */
NyxStatus NyxGetLongHid(NyxClientId client, NyxHandle handle, const char* key, uint32_t* value);
NyxStatus NyxGetStringHid(NyxClientId client, NyxHandle handle, const char* key, char* buffer, uint32_t bufferSize,
                          uint32_t* needed);

/*
 * Passes the reports of one HID to the client. Registering answers 0, or NYX_ERROR_INVALID_FUNCTION for a HID that is
 * not open and for a null callback. A client's first registration holds until it unregisters. Unregistering answers
 * 0, or NYX_ERROR_INVALID_FUNCTION when the HID is not open, and takes effect either way. The report
 * 01 01 00 00 00 00 00 00 is never passed on.
 *
 * Registering also starts a thread that watches the stored printers' ports until NyxUninitialize. When a new one
 * shows up, it opens the HIDs on those ports and registers the clients of HID reports for them too. So a callback
 * may see handles that it never asked for.
 */
NyxStatus NyxRegisterForReportsHid(NyxClientId client, NyxHandle handle, NyxDataCallback callback);
NyxStatus NyxUnregisterForReportsHid(NyxClientId client, NyxHandle handle);

/*
 * Runs a local discovery, unless a callback is calling, and passes the reports of every open HID to the client. A
 * second registration replaces the first. Answers 0.
 *
 * A thread then repeats the discovery, at once and every 15 seconds, and opens the stored HIDs of USB1 and RUV3. Any
 * HID's report starts that thread too, whether or not a client has registered here.
 */
NyxStatus NyxRegisterForReportsHids(NyxClientId client, NyxDataCallback callback);

/*
 * Ends that for all clients, not just for this one, stops the thread and closes the HIDs that it opened. A callback
 * does not wait for the last two. Answers 0, also when nobody is registered.
 */
NyxStatus NyxUnregisterForReportsHids(NyxClientId client);

/*
 * Tells the client, which must not be 0, when the HID's state differs from the last that it was told, at first from
 * 0. A client's first registration holds until it unregisters. Both answer 0 whether or not the HID is open.
 */
NyxStatus NyxRegisterForNotificationsHid(NyxClientId client, NyxHandle handle, NyxNotificationCallback callback);
NyxStatus NyxUnregisterForNotificationsHid(NyxClientId client, NyxHandle handle);

/* --- Card readers ------------------------------------------------------------------------------------------------- */

/*
 * Open and close a card reader as the printer's functions do a printer, but NYX_ERROR_DUP_NAME too ends an open
 * without a second attempt. So an open answers 0, NYX_ERROR_INVALID_HANDLE for a handle that no store holds or whose
 * transport no plug-in serves, NYX_ERROR_BUSY, NYX_ERROR_DUP_NAME, or what the transport answers to opening the
 * connection; a close answers what the transport answers to closing it, and a client without an open gets
 * NYX_ERROR_INVALID_FUNCTION while another uses the reader and NYX_ERROR_INVALID_HANDLE when nobody does.
 *
 * Registrations outlast a close. As a HID does, an open reader keeps its transport, and its handle too through a new
 * configuration that its transport sends: its data and reports still go to its own clients.
 */
NyxStatus NyxOpenCardReader(NyxClientId client, NyxHandle handle);
NyxStatus NyxCloseCardReader(NyxClientId client, NyxHandle handle);

/*
 * Sends a request and waits for the reply, as NyxExchangeBidiPrinter does. Answers, besides 0 and what the transport
 * answers: NYX_ERROR_ACCESS_DENIED before anything else, unless an interpreter knows the bytes and allows them;
 * NYX_ERROR_INVALID_HANDLE for a reader that is not open in this process; NYX_ERROR_BAD_COMMAND, NYX_ERROR_TIMEOUT and
 * NYX_ERROR_INSUFFICIENT_BUFFER as there.
 */
NyxStatus NyxExchangeBidiCardReader(NyxClientId client, NyxHandle handle, const uint8_t* request, uint32_t requestSize,
                                    uint8_t* reply, uint32_t replySize, uint32_t* needed);

/*
 * Passes the reports of all card readers to the client. Registering answers 0, or NYX_ERROR_NOT_SUPPORTED unless the
 * settings list a transport that supports them; unregistering answers 0. A second registration replaces the first,
 * and a function that several clients have registered is called once. From the first use until NyxUninitialize, a
 * thread makes this host known to the stored readers of RUV3.
 */
NyxStatus NyxRegisterForReportsCardReader(NyxClientId client, NyxCardReaderReportCallback callback);
NyxStatus NyxUnregisterForReportsCardReader(NyxClientId client);

/*
 * Passes the data of one reader to the client. Both answer 0 for any handle but 0. A second registration replaces
 * the first. A null callback is never called.
 */
NyxStatus NyxRegisterForAsyncDataCardReader(NyxClientId client, NyxHandle handle, NyxDataCallback callback);
NyxStatus NyxUnregisterForAsyncDataCardReader(NyxClientId client, NyxHandle handle);

/* Both answer 0; the client must not be 0. No reader sends notifications, so the callback is never called. */
NyxStatus NyxRegisterForNotificationsCardReader(NyxClientId client, NyxHandle handle, NyxNotificationCallback callback);
NyxStatus NyxUnregisterForNotificationsCardReader(NyxClientId client, NyxHandle handle);

#ifdef __cplusplus
}
#endif

#endif
