#pragma once

// The simulated devices, as discovery reports them. They make up three machines; the devices of one share its port.

#include "foundation/text/StringBuilder.h"
#include "foundation/text/XmlElements.h"
#include "tavdex/nyx.h"

namespace tavdex::simulator {

// An all-in-one machine on USB1.
inline constexpr DeviceHandle kAioPrinter = 101;
inline constexpr DeviceHandle kEscScanner = kAioPrinter + 400;
inline constexpr DeviceHandle kHid = 601;
inline constexpr DeviceHandle kCardReader = 701;
// A laser printer on USB1 that speaks no NPA.
inline constexpr DeviceHandle kPlainLaser = 102;
// A laser machine on IPv4.
inline constexpr DeviceHandle kNpaLaser = 20001;
inline constexpr DeviceHandle kObjStoreScanner = 20401;
inline constexpr DeviceHandle kNetworkHid = 20601;

inline constexpr std::uint32_t kVid = 0x1234;

struct Machine
{
    const char* transport;
    const char* port;
    const char* model;
    std::uint32_t pid;
    const char* moreProperties;
};

inline constexpr Machine kAioMachine{NYX_TRANSPORT_USB1, "Simulated_AIO_USB001", "Simulated AIO", 0x0101, ""};
inline constexpr Machine kPlainLaserMachine{NYX_TRANSPORT_USB1, "Simulated_Laser_USB002", "Simulated Laser", 0x0102,
                                            "<SpeaksNpa>0</SpeaksNpa>"};
inline constexpr Machine kNetworkMachine{NYX_TRANSPORT_IPV4, "Simulated_MFP_192.0.2.10", "Simulated MFP", 0x0103,
                                         "<Address>192.0.2.10</Address><TcpPort>9100</TcpPort>"};

struct CatalogEntry
{
    DeviceHandle handle;
    const char* family;
    const Machine& machine;
};

/// In the order of discovery.
inline constexpr CatalogEntry kCatalog[] = {
    {kAioPrinter, NYX_FAMILY_KEL_PRINTER, kAioMachine},
    {kEscScanner, NYX_FAMILY_KEL_SCANNER, kAioMachine},
    {kHid, NYX_FAMILY_KEL_HID, kAioMachine},
    {kCardReader, NYX_FAMILY_KEL_CARD_READER, kAioMachine},
    {kPlainLaser, NYX_FAMILY_ORV_PRINTER, kPlainLaserMachine},
    {kNpaLaser, NYX_FAMILY_ORV_PRINTER, kNetworkMachine},
    {kObjStoreScanner, NYX_FAMILY_ORV_SCANNER, kNetworkMachine},
    {kNetworkHid, NYX_FAMILY_KEL_HID, kNetworkMachine},
};

/// The property text of a device.
inline std::string describe(const CatalogEntry& device)
{
    const Machine& machine = device.machine;
    const auto element = [](const char* name, const auto&... value) { return makeXmlElement(name, compose(value...)); };
    return element("Handle", device.handle) + element("Device", device.family) +
           element("Transport", machine.transport) + element("Portname", machine.port) + element("Vid", kVid) +
           element("Pid", machine.pid) + element("SerialNumber", "SIM", machine.pid) +
           element("1284DeviceId", "MFG:Veltrax;MDL:", machine.model, ";") +
           element(contains(device.family, "Scanner") ? "Scanner Model" : "Printer Model", machine.model) +
           machine.moreProperties;
}

/// A discovery whose parameters hold this element, with a handle as its value, stands in for a person at that device.
/// So a plain client can have a HID's button pressed, a card inserted, or a page sent by the object-store scanner.
inline constexpr char kUseDevice[] = "UseDevice";

// What the devices then send, and what they answer.
inline constexpr char kButtonReport[] = "scan button";
inline constexpr char kCardReport[] = "<EVENT>card inserted</EVENT>";
inline constexpr char kCardData[] = "card contents";
/// The ESC scanner sends each band in a status record, and then a record that ends the scan.
inline constexpr const char* kScanBands[] = {"top of the page;", "middle of the page;", "bottom of the page."};
inline constexpr char kHostInfo[] = "<Address>192.0.2.1</Address><TcpPort>9101</TcpPort>";
inline constexpr char kAdfStatus[] = "ADF=LOADED";
inline constexpr char kPostAccepted[] = "RESULT=1";
inline constexpr std::uint32_t kMaxWritePacketSize = 4096;
inline constexpr char kDiscoveryDefaults[] = "<Timeout>2000</Timeout>";

} // namespace tavdex::simulator
