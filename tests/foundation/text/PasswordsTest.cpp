#include "foundation/text/Passwords.h"

#include <gtest/gtest.h>

namespace tavdex::test {
namespace {

using namespace std::string_view_literals;

TEST(PasswordsTest, HidesAllThatCouldBeTheValue)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<A>1</A>", "<A>1</A>"},
        {"<A><Password>x</Password><B/></A>", "<A><Password>***</Password><B/></A>"},
        {"<PASSWORD v='x'>y</PASSWORD >z", "<PASSWORD>***</PASSWORD >z"},
        {"<Password>x</Password><Password v='y'/>", "<Password***"},
        {"<Password>x", "<Password***"},
        {"A=1&Password=x</password>y", "A=1&Password***"},
        {"<!ENTITY e '<&#80;assword>x'>", "***"},
        {"<\0P\0a\0s\0s\0w\0o\0r\0d\0>\0x\0"sv, "***"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(withoutPassword(text), shown);
}

} // namespace
} // namespace tavdex::test
