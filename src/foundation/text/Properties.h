#pragma once

// The descriptors of the properties that the library knows. Those that clients use are defined by the client header.

#include "foundation/text/PropertyAccessor.h"
#include "tavdex/nyx.h"

namespace tavdex::property {

// Of every stored device.
inline constexpr char Handle[] = NYX_PROPERTY_HANDLE;
inline constexpr char Device[] = NYX_PROPERTY_DEVICE;
inline constexpr char Transport[] = NYX_PROPERTY_TRANSPORT;
inline constexpr char Portname[] = NYX_PROPERTY_PORTNAME;
inline constexpr char Ipv6Addresses[] = NYX_PROPERTY_IPV6_ADDRESSES;
inline constexpr char Vid[] = NYX_PROPERTY_VID;
inline constexpr char Pid[] = NYX_PROPERTY_PID;
inline constexpr char SerialNumber[] = NYX_PROPERTY_SERIAL_NUMBER;

// Computed when asked for.
inline constexpr char TransportString[] = NYX_PROPERTY_TRANSPORT_STRING;
inline constexpr char Printerobjectname[] = NYX_PROPERTY_PRINTEROBJECTNAME;
inline constexpr char PersistedPrinterCache[] = NYX_PROPERTY_PERSISTED_PRINTER_CACHE;
inline constexpr char NetworkConnection[] = NYX_PROPERTY_NETWORK_CONNECTION;

// Of a printer.
inline constexpr char TrueEndOfJob[] = NYX_PROPERTY_TRUE_END_OF_JOB;
inline constexpr char TripletJobId[] = NYX_PROPERTY_TRIPLET_JOB_ID;
inline constexpr char KelLockVersion[] = NYX_PROPERTY_KEL_LOCK_VERSION;
inline constexpr char NpaWrapVersion[] = NYX_PROPERTY_NPA_WRAP_VERSION;

// Commands to a printer, given as strings.
inline constexpr char TempBidiTimeout[] = NYX_PROPERTY_TEMP_BIDI_TIMEOUT;
inline constexpr char CancelPreviousJobs[] = NYX_PROPERTY_CANCEL_PREVIOUS_JOBS;

// Job strings of an all-in-one printer.
inline constexpr char FirmwareUpdate[] = NYX_PROPERTY_FIRMWARE_UPDATE;
inline constexpr char KelLockPrinter[] = NYX_PROPERTY_KEL_LOCK_PRINTER;
inline constexpr char KelUnlockPrinter[] = NYX_PROPERTY_KEL_UNLOCK_PRINTER;
inline constexpr char TeojDuration[] = NYX_PROPERTY_TEOJ_DURATION;

// Of a scanner, and its job strings.
inline constexpr char ScannerModel[] = NYX_PROPERTY_SCANNER_MODEL;
inline constexpr char CreateFileName[] = NYX_PROPERTY_CREATE_FILE_NAME;
inline constexpr char ScanStart[] = NYX_PROPERTY_SCAN_START;
inline constexpr char ScanAbort[] = NYX_PROPERTY_SCAN_ABORT;
inline constexpr char AioCommError[] = NYX_PROPERTY_AIO_COMM_ERROR;
inline constexpr char HostInfo[] = NYX_PROPERTY_HOST_INFO;
inline constexpr char GetAdfStatus[] = NYX_PROPERTY_GET_ADF_STATUS;
inline constexpr char SetScanProfile[] = NYX_PROPERTY_SET_SCAN_PROFILE;

// Of the host.
inline constexpr char PcName[] = NYX_PROPERTY_PC_NAME;
inline constexpr char PinNumber[] = NYX_PROPERTY_PIN_NUMBER;
inline constexpr char CodePage[] = NYX_PROPERTY_CODE_PAGE;

// Parameters of a discovery, and the filter of a Windows list.
inline constexpr char DiscoveryMethod[] = NYX_PROPERTY_DISCOVERY_METHOD;
inline constexpr char Address[] = NYX_PROPERTY_ADDRESS;
inline constexpr char Online[] = NYX_PROPERTY_ONLINE;

// Between the library and its transports.
inline constexpr char Ieee1284DeviceId[] = NYX_DESCRIPTOR("1284DeviceId", "String", "ReadOnly");
inline constexpr char TransportType[] = NYX_DESCRIPTOR("TransportType", "String", "ReadOnly");
inline constexpr char Unverified[] = NYX_DESCRIPTOR("Unverified", "Long", "ReadOnly");
inline constexpr char MaxWritePacketSize[] = NYX_DESCRIPTOR("MaxWritePacketSize", "Long", "Writeable");
inline constexpr char NpaRevisionLevel[] = NYX_DESCRIPTOR("NpaRevisionLevel", "ByteArray", "Writeable");
inline constexpr char HttpPostSecureFlag[] = NYX_DESCRIPTOR("HttpPostSecureFlag", "String", "Writeable");
inline constexpr char HttpPostType[] = NYX_DESCRIPTOR("HttpPostType", "String", "Writeable");
inline constexpr char HttpPostUserName[] = NYX_DESCRIPTOR("HttpPostUserName", "String", "Writeable");
inline constexpr char HttpPostPassword[] = NYX_DESCRIPTOR("HttpPostPassword", "String", "Writeable");
inline constexpr char HttpPostAcceptAnyCertificate[] =
    NYX_DESCRIPTOR("HttpPostAcceptAnyCertificate", "String", "Writeable");
inline constexpr char HttpPostAcceptCertificatePermanently[] =
    NYX_DESCRIPTOR("HttpPostAcceptCertificatePermanently", "String", "Writeable");
inline constexpr char Listening[] = NYX_DESCRIPTOR("Listening", "Long", "ReadOnly");

// Between the library and its interpreters.
inline constexpr char Interpreter[] = NYX_DESCRIPTOR("Interpreter", "String", "Writeable");
inline constexpr char Prefix[] = NYX_DESCRIPTOR("Prefix", "String", "Writeable");
inline constexpr char CommandName[] = NYX_DESCRIPTOR("CommandName", "String", "Writeable");
inline constexpr char Data[] = NYX_DESCRIPTOR("Data", "ByteArray", "Writeable");
inline constexpr char JobId[] = NYX_DESCRIPTOR("JobId", "Long", "Writeable");
inline constexpr char AioLocked[] = NYX_DESCRIPTOR("AioLocked", "Long", "Writeable");
inline constexpr char LastDate[] = NYX_DESCRIPTOR("LastDate", "Long", "Writeable");
inline constexpr char KelPrinterHostId[] = NYX_DESCRIPTOR("KelPrinterHostId", "ByteArray", "Writeable");
inline constexpr char NewAlertMask[] = NYX_DESCRIPTOR("NewAlertMask", "Long", "Writeable");
inline constexpr char CurrentAlertMask[] = NYX_DESCRIPTOR("CurrentAlertMask", "Long", "Writeable");
inline constexpr char AioScanStopped[] = NYX_DESCRIPTOR("AioScanStopped", "Long", "Writeable");

// Of the header and the name record of a laser printer's job.
inline constexpr char HostName[] = NYX_DESCRIPTOR("HostName", "String", "Writeable");
inline constexpr char KeyHostName[] = NYX_DESCRIPTOR("KeyHostName", "String", "Writeable");
inline constexpr char JobName[] = NYX_DESCRIPTOR("JobName", "String", "Writeable");
inline constexpr char UserName[] = NYX_DESCRIPTOR("UserName", "String", "Writeable");
inline constexpr char QueueName[] = NYX_DESCRIPTOR("QueueName", "String", "Writeable");
inline constexpr char QueueNumber[] = NYX_DESCRIPTOR("QueueNumber", "String", "Writeable");
inline constexpr char AccountNumber[] = NYX_DESCRIPTOR("AccountNumber", "String", "Writeable");
inline constexpr char SpoolerJobId[] = NYX_DESCRIPTOR("SpoolerJobId", "Long", "Writeable");
inline constexpr char NpaSupported[] = NYX_DESCRIPTOR("NpaSupported", "Long", "Writeable");
inline constexpr char ProtocolFamily[] = NYX_DESCRIPTOR("ProtocolFamily", "String", "Writeable");

/// What no setter of any device takes, whatever type and access a descriptor claims for it: what clients may only read,
/// what only a transport reports, and what the library alone writes into a device's text. Each stands for its name.
inline constexpr const char* kSetByNoClient[] = {
    // Read-only in the client header.
    Handle, Device, Transport, Vid, Pid, SerialNumber, TransportString, Printerobjectname, PersistedPrinterCache,
    ScannerModel, CreateFileName, Online,
    // Reported by a transport.
    Ieee1284DeviceId, Unverified, TransportType, Listening,
    // Written by the library.
    MaxWritePacketSize, NpaRevisionLevel, HttpPostSecureFlag, HttpPostType, HttpPostUserName, HttpPostPassword,
    HttpPostAcceptAnyCertificate, HttpPostAcceptCertificatePermanently};

/// Commands that the string setters take as text, whatever type their descriptors name: they set no property.
inline constexpr const char* kStringCommands[] = {TempBidiTimeout, CancelPreviousJobs, SetScanProfile};

} // namespace tavdex::property
