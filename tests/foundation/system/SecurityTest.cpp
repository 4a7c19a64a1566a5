#include "foundation/WindowsVersion.h"
#include "foundation/system/Security.h"

#include <gmock/gmock.h>

#include <sddl.h>

namespace tavdex::test {
namespace {

std::string accessListOf(Security&& security)
{
    Unique<char*, LocalFree> text;
    ConvertSecurityDescriptorToStringSecurityDescriptorA(security.getSecurityAttributes()->lpSecurityDescriptor,
                                                         SDDL_REVISION_1, DACL_SECURITY_INFORMATION, Out(text),
                                                         nullptr);
    return text ? text.get() : "";
}

TEST(SecurityTest, GrantsEveryoneFullAccess)
{
    EXPECT_EQ(accessListOf(SecurityEveryone(false)), "D:(A;;GA;;;WD)");
    EXPECT_EQ(accessListOf(SecurityEveryone(true)), "D:(A;CI;GA;;;WD)");
}

TEST(SecurityTest, DoesNothingOutsideTheNtFamily)
{
    SecurityEveryone security(true, windowsVersion(4, 10, 0, VER_PLATFORM_WIN32_WINDOWS));
    EXPECT_EQ(security.getSecurityAttributes()->lpSecurityDescriptor, nullptr);
    EXPECT_NO_THROW(security.doApply(HANDLE{}));
    EXPECT_NO_THROW(security.doApply(HKEY{}));
}

} // namespace
} // namespace tavdex::test
