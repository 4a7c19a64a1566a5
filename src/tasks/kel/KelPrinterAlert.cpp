#include "tasks/kel/KelPrinterAlert.h"

#include "foundation/Maps.h"
#include "foundation/errors/Exception.h"
#include "tasks/kel/KelEntry.h"
#include "tasks/printer/NpaPacket.h"

namespace tavdex {
namespace {

constexpr std::uint8_t kPowerOnResetSignature[] = {0xFF, 0x01, 0x00, 0x00};
constexpr std::uint8_t kStatusSignature[] = {0xF0, 0x73, 0x01, 0x01, 0x10, 0x01, 0x10, 0x00};
constexpr std::size_t kMinStatusSize = 24;

/// The byte that tells how a status alert carries its entries.
constexpr std::size_t kFormatOffset = 14;
constexpr std::uint8_t kFixedFormat = 1;
constexpr std::uint8_t kListFormat = 2;
constexpr std::size_t kListCountOffset = 15;

constexpr struct
{
    std::uint32_t id;
    std::size_t offset;
    std::size_t size;
} kFixedEntries[] = {
    {.id = KelEntry::kJobActive, .offset = 18, .size = 1},
    {.id = KelEntry::kFixedStatus, .offset = 22, .size = 2},
};

} // namespace

bool KelPrinterAlert::isShortAlert(const Data& packet)
{
    return npa::isCancelAcknowledgment(packet.bytes());
}

bool KelPrinterAlert::isPowerOnReset(const Data& packet)
{
    return npa::bodyBeginsWith(packet.bytes(), kPowerOnResetSignature);
}

bool KelPrinterAlert::isStatusAlert(const Data& packet)
{
    return packet.getSize() >= kMinStatusSize && npa::bodyBeginsWith(packet.bytes(), kStatusSignature);
}

bool KelPrinterAlert::isValid(const Data& packet)
{
    return isPowerOnReset(packet) || isStatusAlert(packet) || isShortAlert(packet);
}

KelPrinterAlert::KelPrinterAlert(const Data& packet)
{
    if (!isValid(packet))
        throwWin32("KelPrinterAlert - data is not valid", status::InvalidParameter);
    parse(packet);
}

bool KelPrinterAlert::parse(const Data& packet)
{
    if (!isStatusAlert(packet))
        return false;

    const std::uint8_t format = ByteReader(packet.bytes(), kFormatOffset).readU8();
    if (format == kFixedFormat) {
        for (const auto& [id, offset, size] : kFixedEntries)
            entries_[id] = Data(ByteReader(packet.bytes(), offset).readBytes(size));
    } else if (format == kListFormat) {
        parseEntryList(packet.bytes());
    }
    return true;
}

void KelPrinterAlert::parseEntryList(Bytes packet)
{
    ByteReader reader(packet, kListCountOffset);
    for (std::uint16_t left = reader.readU16(); left > 0; --left) {
        const auto entry = KelEntry::read(reader);
        if (!entry)
            return;
        entries_[entry->id] = Data(entry->value);
    }
}

Status KelPrinterAlert::getEntry(std::uint32_t id, Data& value) const
{
    return findInMap(entries_, id, value) ? status::Success : status::NotFound;
}

void KelPrinterAlert::getEntryIds(std::list<std::uint32_t>& ids) const
{
    mapKeysToList(entries_, ids);
}

} // namespace tavdex
