// What a USB device says about itself: its device descriptor, and then the string descriptor of its serial number.

#include "Fuzzer.h"
#include "api/system/UsbIdentity.h"
#include "foundation/text/Text.h"

#include <algorithm>

namespace tavdex {

void fuzz(Bytes input)
{
    Bytes unread = input;
    const auto getDescriptor = [&](UsbDescriptorRequest, std::span<std::uint8_t> answer, std::uint32_t& returned) {
        // Like a faulty driver, it claims all that it has, also when that does not fit.
        returned = static_cast<std::uint32_t>(unread.size());
        const std::size_t count = std::min(unread.size(), answer.size());
        std::ranges::copy(unread.first(count), answer.begin());
        unread = unread.subspan(count);
        return status::Success;
    };

    UsbIdentity identity;
    readUsbIdentity(getDescriptor, identity);
    assert(identity.serialNumber.size() <= input.size() / 2);
    assert(untilZero(identity.serialNumber) == identity.serialNumber);
}

} // namespace tavdex
