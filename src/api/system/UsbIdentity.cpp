#include "api/system/UsbIdentity.h"

#include "foundation/ByteReader.h"
#include "foundation/text/Text.h"

#include <algorithm>

namespace tavdex {
namespace {

constexpr std::uint8_t kDeviceDescriptor = 1;
constexpr std::size_t kDeviceDescriptorSize = 18;
constexpr std::size_t kVendorIdOffset = 8;
constexpr std::size_t kSerialIndexOffset = 16;

constexpr std::uint8_t kStringDescriptor = 3;
constexpr std::size_t kStringBufferSize = 259;
constexpr std::uint8_t kMaxStringLength = 0xFF;
constexpr std::size_t kStringHeaderSize = 2;
constexpr std::uint16_t kUsEnglish = 0x0409;

std::uint16_t readLittleEndianU16(ByteReader& reader)
{
    const std::uint8_t low = reader.readU8();
    return static_cast<std::uint16_t>(reader.readU8() << 8 | low);
}

Bytes firstOf(Bytes bytes, std::size_t count)
{
    return bytes.first(std::min(count, bytes.size()));
}

std::string textOf(Bytes stringDescriptor)
{
    const std::uint8_t length = ByteReader(stringDescriptor).readU8();
    ByteReader reader(firstOf(stringDescriptor, length), kStringHeaderSize);
    std::wstring text;
    for (wchar_t unit = readLittleEndianU16(reader); reader.ok() && unit != 0; unit = readLittleEndianU16(reader))
        text += unit;
    return toNarrow(text);
}

} // namespace

Status readUsbIdentity(const GetUsbDescriptor& getDescriptor, UsbIdentity& identity)
{
    std::uint8_t device[kDeviceDescriptorSize] = {};
    std::uint32_t returned = 0;
    if (const Status status = getDescriptor({kDeviceDescriptor, 0, 0}, device, returned))
        return status;

    ByteReader reader(firstOf(device, returned), kVendorIdOffset);
    identity.vendorId = readLittleEndianU16(reader);
    identity.productId = readLittleEndianU16(reader);
    reader.skip(kSerialIndexOffset - reader.position());
    const std::uint8_t serialIndex = reader.readU8();
    if (!reader.ok())
        return status::InvalidData;

    std::uint8_t serial[kStringBufferSize] = {kMaxStringLength, kStringDescriptor};
    returned = 0;
    if (const Status status = getDescriptor({kStringDescriptor, serialIndex, kUsEnglish}, serial, returned))
        return status;
    identity.serialNumber = textOf(firstOf(serial, returned));
    return status::Success;
}

} // namespace tavdex
