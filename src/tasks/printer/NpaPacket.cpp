#include "tasks/printer/NpaPacket.h"

#include "foundation/ByteReader.h"

#include <algorithm>
#include <bit>

namespace tavdex::npa {
namespace {

/// The bits that are set in the command byte of every alert.
constexpr std::uint8_t kAlertCommand = 0xF0;

enum class Subcommand : std::uint8_t {
    Inkjet = 0x01,
    Extension = 0x03,
    Extended = 0x73,
    OtherInkjet = 0x80,
    Panel = 0xE1,
};

// The bytes that tell the alerts of one subcommand apart.
constexpr std::size_t kExtensionSelector = 6;
constexpr std::size_t kFirstExtendedSelector = 7;
constexpr std::size_t kSecondExtendedSelector = 9;
constexpr std::size_t kThirdExtendedSelector = 10;

constexpr std::uint32_t kNoAlert = 0;
/// The first of eight, one for each bit of its selector.
constexpr std::uint32_t kFirstExtensionAlert = 0x400;
constexpr std::uint32_t kPanelAlert = 0x8'0000;
constexpr std::uint32_t kInkjetAlert = 0x10'0000;
constexpr std::uint32_t kSecondExtendedAlert = 0x20'0000;
/// The first of three, one for each of the low bits of its selector.
constexpr std::uint32_t kThirdExtendedAlert = 0x40'0000;
constexpr std::uint8_t kHighestThirdSelector = 0x04;

/// 0 beyond the end.
std::uint8_t byteAt(Bytes packet, std::size_t offset)
{
    return ByteReader(packet, offset).readU8();
}

/// The type that a byte with exactly one bit selects from a run of types.
std::uint32_t selectType(std::uint32_t first, std::uint8_t selector)
{
    return std::has_single_bit(selector) ? first * selector : kNoAlert;
}

} // namespace

bool bodyBeginsWith(Bytes packet, Bytes signature)
{
    return isPacket(packet) &&
           std::ranges::equal(ByteReader(packet, kBodyOffset).readBytes(signature.size()), signature);
}

bool isCancelAcknowledgment(Bytes packet)
{
    constexpr std::uint8_t kBody[] = {0xF0, 0x73, 0x01, 0x01, 0x08, 0x01, 0x08, 0x00};
    return packet.size() == kBodyOffset + sizeof kBody && bodyBeginsWith(packet, kBody);
}

AlertClass getAlertType(Bytes packet)
{
    ByteReader body(packet, kBodyOffset);
    const std::uint8_t command = body.readU8();
    const Subcommand subcommand{body.readU8()};
    const auto verdict = [](std::uint32_t type, const char* remark) {
        return AlertClass{type, "getAlertType", remark};
    };

    if (!body.ok())
        return verdict(kNoAlert, "not enough data");
    if (!isPacket(packet))
        return verdict(kNoAlert, "Data does not begin with 0xA5");
    if ((command & kAlertCommand) != kAlertCommand)
        return verdict(kNoAlert, "Data is not an alert");

    switch (subcommand) {
    case Subcommand::Inkjet:
    case Subcommand::OtherInkjet:
        return verdict(kInkjetAlert, "ALERTS_PRINTER_INKJET");
    case Subcommand::Extension:
        return getExtensionAlertType(packet);
    case Subcommand::Extended:
        return getExtendedAlertType(packet);
    case Subcommand::Panel:
        return getPanelAlertType(packet);
    default:
        return verdict(kNoAlert, "unknown alert type");
    }
}

AlertClass getExtensionAlertType(Bytes packet)
{
    return {selectType(kFirstExtensionAlert, byteAt(packet, kExtensionSelector)), "getExtensionAlertType"};
}

AlertClass getExtendedAlertType(Bytes packet)
{
    std::uint32_t type = kNoAlert;
    if (byteAt(packet, kFirstExtendedSelector) == 1)
        type = kInkjetAlert;
    else if (byteAt(packet, kSecondExtendedSelector) == 1)
        type = kSecondExtendedAlert;
    else if (const std::uint8_t selector = byteAt(packet, kThirdExtendedSelector); selector <= kHighestThirdSelector)
        type = selectType(kThirdExtendedAlert, selector);
    return {type, "getExtendedAlertType"};
}

AlertClass getPanelAlertType(Bytes)
{
    return {kPanelAlert, "getPanelAlertType"};
}

} // namespace tavdex::npa
