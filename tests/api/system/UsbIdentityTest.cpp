/*
 * Drives readUsbIdentity with a callback that plays the USB driver, and checks both what it asks
 * for and what it makes of the answers. The first answer gives the vendor, the product and the
 * index under which the second request asks for the serial number.
 */
#include "api/system/UsbIdentity.h"
#include "foundation/text/StringBuilder.h"

#include <gmock/gmock.h>

#include <windows.h>

namespace tavdex::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Numbers stand low byte first: bytes 8 and 9, 34 12, give vendor 0x1234. Byte 16 is 7, the index
// that the second request must carry. The s suffix keeps the zero bytes.
const std::string kDevice = "\x12\x01\x00\x02\x00\x00\x00\x40\x34\x12\x59\x01\x00\x01\x01\x02\x07\x01"s;

/// Answers with two descriptors, and leaves rubbish in the rest of the buffer.
struct Driver
{
    std::string device = kDevice;
    // Split in two, since the A would otherwise be read as one more hex digit of the escape.
    std::string serial = "\x08\x03"
                         "A\0B\0C\0"s;
    std::uint8_t failingType = 0;
    std::vector<std::string> requests = {};

    Status read(UsbIdentity& identity)
    {
        const auto get = [&](UsbDescriptorRequest request, std::span<std::uint8_t> answer, std::uint32_t& returned) {
            requests.push_back(compose(request.type, " ", request.index, " ", request.languageId, " ", answer.size()));
            const std::string& descriptor = request.type == 1 ? device : serial;
            std::ranges::fill(answer, 0);
            // Every second byte makes UTF-16 letters x, so reading past the returned size would
            // show in the serial number.
            for (std::size_t at = 0; at < answer.size(); at += 2)
                answer[at] = 'x';
            std::ranges::copy(descriptor, answer.begin());
            returned = descriptor.size();
            return request.type == failingType ? ERROR_GEN_FAILURE : ERROR_SUCCESS;
        };
        return readUsbIdentity(get, identity);
    }
};

TEST(UsbIdentity, AsksForTheStringThatTheDeviceDescriptorNames)
{
    Driver driver;
    UsbIdentity identity;
    ASSERT_EQ(driver.read(identity), ERROR_SUCCESS);
    EXPECT_THAT(driver.requests, ElementsAre("1 0 0 18", "3 7 1033 259"));
    EXPECT_EQ(identity.vendorId, 0x1234);
    EXPECT_EQ(identity.productId, 0x0159);
    EXPECT_EQ(identity.serialNumber, "ABC");
}

TEST(UsbIdentity, ReadsTheSerialNumberOnlyWithinTheBytesThatCame)
{
    // Claimed length against bytes that came: 255 with 6 gives two letters, 8 with 7 drops the
    // half character, 4 with 6 stops after one. A zero character ends the text.
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF\x03"
         "A\0B\0"s,
         "AB"},
        {"\x08\x03"
         "A\0B\0C"s,
         "AB"},
        {"\x04\x03"
         "A\0B\0"s,
         "A"},
        {"\x08\x03"
         "A\0\0\0C\0"s,
         "A"},
        {"\x01\x03"
         "A\0"s,
         ""},
        {"\x00\x03"
         "A\0"s,
         ""},
        {"", ""},
    };
    for (const auto& [descriptor, expected] : cases) {
        UsbIdentity identity;
        EXPECT_EQ(Driver{.serial = descriptor}.read(identity), ERROR_SUCCESS);
        EXPECT_EQ(identity.serialNumber, expected) << bytesToHex(asBytes(descriptor));
    }
}

TEST(UsbIdentity, FailsWithTheDriverOrWithADeviceDescriptorThatIsCutShort)
{
    UsbIdentity identity;
    EXPECT_EQ(Driver{.failingType = 1}.read(identity), ERROR_GEN_FAILURE);
    EXPECT_EQ(Driver{.failingType = 3}.read(identity), ERROR_GEN_FAILURE);
    // 16 bytes end just before the index of the serial number.
    for (const std::size_t size : {0, 9, 16})
        EXPECT_EQ(Driver{.device = kDevice.substr(0, size)}.read(identity), ERROR_INVALID_DATA) << size;
}

} // namespace
} // namespace tavdex::test
