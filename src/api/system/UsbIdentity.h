#pragma once

#include "foundation/Types.h"

#include <functional>
#include <string>

namespace tavdex {

/// What names a USB device among all others.
struct UsbIdentity
{
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string serialNumber;
};

struct UsbDescriptorRequest
{
    std::uint8_t type;
    std::uint8_t index;
    std::uint16_t languageId;
};

/// Asks a driver for one descriptor. `returned` is how many bytes of `answer` it wrote.
using GetUsbDescriptor =
    std::function<Status(UsbDescriptorRequest request, std::span<std::uint8_t> answer, std::uint32_t& returned)>;

/// Answers the driver's failure, or ERROR_INVALID_DATA when its device descriptor is cut short. Whatever a descriptor
/// says of its own length, only the bytes that came are read.
Status readUsbIdentity(const GetUsbDescriptor& getDescriptor, UsbIdentity& identity);

} // namespace tavdex
