#include "families/orvprinter/AccountNumber.h"

#include <gtest/gtest.h>

namespace tavdex::test {
namespace {

TEST(AccountNumberTest, IsFoundOnALineOfItsOwnNearTheStart)
{
    const std::string marker = "@PJL LJOBINFO ACCOUNTNUMBER = ";
    const std::string line = "\n" + marker + "\"4711\"";
    const std::pair<std::string, std::optional<std::string_view>> cases[] = {
        {line + line + "2", "4711"},
        {std::string(500, 'x') + line, "4711"},
        {std::string(501, 'x') + line, std::nullopt},
        {line.substr(1), std::nullopt},
        {"\n" + line, std::nullopt},
        {"\n\n" + line, "4711"},
        {"\n" + marker + "\"123456789012345678901234567890\"", "123456789012345678901"},
        {"\n" + marker + "4711\"", "711"},
        {"\n" + marker + "\"\"", ""},
        {"\n" + marker + "\"47", "47"},
        {"\n" + marker, ""},
        {line.substr(0, marker.size()), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [block, number] : cases)
        EXPECT_EQ(findAccountNumber(asBytes(block), 500), number) << block;
}

} // namespace
} // namespace tavdex::test
