// What the host answers where the system under the tests cannot be made to: with a UTF-8 code page, or a USB scanner.

#include "support/DirectFixture.h"

// This program's import table holds these, and the library's code that is linked into it calls through them.
extern "C" decltype(&GetACP) __imp_GetACP;
extern "C" decltype(&DeviceIoControl) __imp_DeviceIoControl;

namespace tavdex::test {
namespace {

using namespace std::string_literals;

template <class Function>
class ReplacedImport : NonCopyable
{
public:
    ReplacedImport(Function& entry, std::type_identity_t<Function> replacement) : entry_(entry), original_(entry)
    {
        DWORD before = 0;
        EXPECT_TRUE(VirtualProtect(&entry_, sizeof entry_, PAGE_READWRITE, &before));
        entry_ = replacement;
    }

    ~ReplacedImport() { entry_ = original_; }

private:
    Function& entry_;
    Function original_;
};

using HostTest = DirectFixture;

TEST_F(HostTest, ACodePageOfFiveDigitsIsAnsweredWhole)
{
    const ReplacedImport utf8(__imp_GetACP, []() -> UINT { return CP_UTF8; });
    char buffer[6];
    std::uint32_t needed = 0;
    EXPECT_EQ(NyxGetHostInfo(client, NYX_PROPERTY_CODE_PAGE, buffer, 5, &needed), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, 6);
    ASSERT_EQ(NyxGetHostInfo(client, NYX_PROPERTY_CODE_PAGE, buffer, 6, &needed), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "65001");
}

TEST_F(HostTest, AWiaScannerIsDescribedByItsUsbDescriptors)
{
    const ReplacedImport driver(__imp_DeviceIoControl, [](HANDLE, DWORD code, void* request, DWORD requestSize,
                                                          void* answer, DWORD, DWORD* returned, OVERLAPPED*) {
        static const std::map<std::string, std::string> descriptors = {
            {"\x01\0\0\0"s, "\x12\x01\0\0\0\0\0\0\x34\x12\x59\x01\0\0\0\0\x07\0"s},
            {"\x03\x07\x09\x04", "\x08\x03X\0Y\0Z\0"s},
        };
        EXPECT_EQ(code, 0x80002020);
        const std::string& descriptor = descriptors.at({static_cast<char*>(request), requestSize});
        *returned = descriptor.copy(static_cast<char*>(answer), descriptor.size());
        return TRUE;
    });
    const std::string scanner = "<Other>1</Other><CreateFileName>NUL</CreateFileName>";
    const std::string info = "<Vid>4660</Vid><Pid>345</Pid><SerialNumber>XYZ</SerialNumber>";

    std::string buffer(65, '?');
    std::uint32_t needed = 0;
    EXPECT_EQ(NyxGetWiaScannerInfo(client, scanner.c_str(), nullptr, 1000, &needed), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(NyxGetWiaScannerInfo(client, scanner.c_str(), buffer.data(), 61, &needed), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, 62);
    EXPECT_EQ(NyxGetWiaScannerInfo(client, scanner.c_str(), buffer.data(), 64, &needed), ERROR_SUCCESS);
    EXPECT_EQ(buffer, info + "\0\0\0?"s);
}

} // namespace
} // namespace tavdex::test
