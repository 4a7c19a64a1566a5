#include "foundation/text/StringBuilder.h"

#include <gmock/gmock.h>

#include <limits>
#include <optional>

namespace tavdex::test {
namespace {

using namespace std::literals;

TEST(TextTest, ComposesEachKindOfPiece)
{
    const char* none = nullptr;
    EXPECT_EQ(compose("a", none, L"b", 'c', true, -5, 0xFFFFFFFFu, [] { return "!"; }), "abctrue-54294967295!");
    EXPECT_EQ(compose(HexNumber{420, 4}, ' ', HexNumber{0x12345, 4}, ' ', PaddedNumber{4, 3}), "01a4 12345 004");
    EXPECT_EQ(compose(Address{nullptr}, Address{reinterpret_cast<void*>(0xAB)}), "0x00000000000000AB");
    EXPECT_EQ(StringBuilder(-5, 10).str(), "-5");
    EXPECT_EQ(StringBuilder(-1, 16).str(), "ffffffff");
}

TEST(TextTest, DumpsBytes)
{
    const Bytes bytes = asBytes("A\0\r\xAB"sv);
    EXPECT_EQ(printableText(bytes, true), "A . . \xAB");
    EXPECT_EQ(hexText(bytes, true), "41 00 0d ab ");
    EXPECT_EQ(bytesToHex(bytes), "41000dab");
}

TEST(TextTest, ParsesAnyTextAsHexadecimal)
{
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0}, {"0x1A", 26}, {"1a", 26}, {"12 ", 0x120}, {"G1", 1}, {"1X2", 0x102}, {"123456789", 0x23456789},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(parseHex(text), number) << text;
}

TEST(TextTest, ParsesDecimalTextWrappingOrWithinThirtyTwoBitsWithASign)
{
    struct Case
    {
        const char* text;
        std::uint32_t wrapped;
        std::optional<std::int32_t> signedNumber;
    };
    const Case cases[] = {
        {"", 0, 0},
        {" \t+12x3", 12, 12},
        {"-1", 0xFFFFFFFF, -1},
        {"2147483647", 0x7FFFFFFF, 0x7FFFFFFF},
        {"-2147483648", 0x80000000, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 0x80000000, std::nullopt},
        {"-2147483649", 0x7FFFFFFF, std::nullopt},
        {"4294967297", 1, std::nullopt},
        // Wraps around 64 bits to a small magnitude, and is still too large.
        {"18446744073709551617", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDecimal(c.text), c.wrapped) << c.text;
        EXPECT_EQ(parseInt32(c.text), c.signedNumber) << c.text;
    }
}

TEST(TextTest, ConvertsAsLatin1UnlessGivenACodePage)
{
    EXPECT_EQ(toWide("a\x80\xFF"), L"a\x80\xFF");
    EXPECT_EQ(toNarrow(L"a\x80\xFF"), "a\x80\xFF");
    EXPECT_EQ(toNarrow(L"a\u20AC"), "");
    EXPECT_EQ(toNarrow(L"a\u20AC", 1252), "a\x80");
    EXPECT_EQ(toNarrow(L"a\u20AC", 65001), "a\xE2\x82\xAC");
    EXPECT_EQ(toNarrow(L"a", 12345), "");
}

} // namespace
} // namespace tavdex::test
