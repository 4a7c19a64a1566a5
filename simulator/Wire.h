#pragma once

// The bytes that the simulated interpreters and devices say to each other. They travel in strings.
//
//   NPA    A5, the length of the rest (2 bytes), flags, a code (2 bytes), a body. A reply has its request's code; the
//          bodies of named commands are property texts. A code from F000 on is an alert.
//   ESC    1B 43 and a command's name, answered by ACK or NAK. Records from the scanner begin 1B 53.
//   other  Any other request is the object store's, and is answered by "re:" and itself, or by NAK.

#include "foundation/ByteReader.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace tavdex::simulator {

inline std::string bytesOf(std::initializer_list<std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

inline std::string bigEndian16(std::size_t number)
{
    return {static_cast<char>(number >> 8), static_cast<char>(number)};
}

inline constexpr char kAck[] = "\x06";
inline constexpr char kNak[] = "\x15";
inline constexpr char kEchoPrefix[] = "re:";
/// No interpreter lets a client exchange a request that holds this text.
inline constexpr char kForbiddenRequest[] = "FLASH";

namespace npa {

inline constexpr std::size_t kHeaderSize = 6;
/// The start byte and the length field, which the length does not count.
inline constexpr std::size_t kLeadSize = 3;
inline constexpr std::uint8_t kStart = 0xA5;
inline constexpr std::uint8_t kAccepted = 0x50;
inline constexpr std::uint8_t kRejected = 0x58;
inline constexpr std::uint16_t kQueryAll = 0xE081;

inline constexpr std::uint16_t kFirstAlert = 0xF000;
inline constexpr std::uint16_t kExtensionAlert = 0xF003;
inline constexpr std::uint16_t kStatusAlert = 0xF073;
inline constexpr std::uint16_t kPanelAlert = 0xF0E1;
inline constexpr std::uint16_t kPowerOnResetAlert = 0xFF01;

struct NamedCode
{
    const char* name;
    std::uint16_t code;
};

inline constexpr NamedCode kCommands[] = {
    {"startNpaMode", 0x0100}, {"dcSummary", 0x0101},     {"setAlertMask", 0x0300},
    {"startJob", 0x0500},     {"endJob", 0x0501},        {"queryJobsCompleted", 0x0502},
    {"namePrintJob", 0x0503}, {"setJobId", 0x0504},      {"setLastDate", 0x0505},
    {"aioLock", 0x0600},      {"aioLegacyLock", 0x0601}, {"aioSwathLock", 0x0602},
    {"aioUnlock", 0x0603},    {"queryAll", kQueryAll},
};

struct Packet
{
    std::uint8_t flags;
    std::uint16_t code;
    std::string_view body;

    bool isAlert() const { return code >= kFirstAlert; }
};

inline std::optional<Packet> parse(Bytes bytes)
{
    ByteReader reader(bytes);
    const bool starts = reader.readU8() == kStart;
    reader.skip(sizeof(std::uint16_t)); // the length
    const Packet packet{reader.readU8(), reader.readU16(), asText(reader.readBytes(reader.remaining()))};
    return starts && reader.ok() ? std::optional(packet) : std::nullopt;
}

inline std::string packet(std::uint16_t code, std::string_view body = {}, std::uint8_t flags = kAccepted)
{
    return bytesOf({kStart}) + bigEndian16(kHeaderSize - kLeadSize + body.size()) + bytesOf({flags}) +
           bigEndian16(code) + std::string(body);
}

/// Status values by their ids.
using Entries = std::map<std::uint16_t, std::string>;

inline std::string encode(const Entries& entries)
{
    std::string bytes;
    for (const auto& [id, value] : entries)
        bytes += bigEndian16(id) + static_cast<char>(value.size()) + value;
    return bytes;
}

inline std::string queryAll()
{
    return packet(kQueryAll, bytesOf({0x00, 0xF0}));
}

/// By default, that of the simulated all-in-one printer.
inline std::string cacheReply(const Entries& entries = {
                                  {17, bytesOf({0})}, {18, bytesOf({0, 0})}, {1400, bytesOf({1})}})
{
    return packet(kQueryAll, bytesOf({0x00, 0xF0, 0, 0, 0, 0, 0, 0, 0}) + encode(entries));
}

inline std::string statusAlert(const Entries& entries)
{
    constexpr std::size_t kShortestBody = 18;
    std::string body = bytesOf({1, 1, 0x10, 1, 0x10, 0, 0, 0, 2}) + bigEndian16(entries.size()) + encode(entries);
    body.resize(std::max(body.size(), kShortestBody));
    return packet(kStatusAlert, body);
}

inline std::string powerOnResetAlert()
{
    return packet(kPowerOnResetAlert, bytesOf({0, 0}));
}

inline std::string cancelAcknowledgedAlert()
{
    return packet(kStatusAlert, bytesOf({1, 1, 8, 1, 8, 0}));
}

/// Of the alert type 0x400 for bit 0x01, and so on up to 0x20000 for bit 0x80.
inline std::string extensionAlert(std::uint8_t bit)
{
    return packet(kExtensionAlert, bytesOf({bit}));
}

/// Of the alert type 0x80000.
inline std::string panelAlert(std::string_view text = {})
{
    return packet(kPanelAlert, text);
}

} // namespace npa

namespace esc {

inline constexpr std::string_view kEscape = "\x1B";
inline constexpr std::string_view kCommand = "\x1B\x43";
inline constexpr std::string_view kRecord = "\x1B\x53";

// The status byte of a record.
inline constexpr std::uint8_t kScanning = 0;
inline constexpr std::uint8_t kScanDone = 1;
inline constexpr std::uint8_t kScanAborted = 2;
inline constexpr std::uint8_t kScanStopped = 3;

inline std::string statusRecord(std::uint8_t status, std::string_view payload = {})
{
    return std::string(kRecord) + bytesOf({0x02, 0, 0, 0, 0, 0, status}) + std::string(payload);
}

inline std::string endOfScanRecord()
{
    return std::string(kRecord) + bytesOf({0x53});
}

} // namespace esc
} // namespace tavdex::simulator
