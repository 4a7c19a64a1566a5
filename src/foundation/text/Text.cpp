#include "foundation/text/Text.h"

#include <algorithm>
#include <limits>

namespace tavdex {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string transformed(std::string_view text, char (*change)(char))
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), change);
    return result;
}

} // namespace

std::string concat(const char* first, std::string_view second)
{
    return std::string(orEmpty(first)).append(second);
}

std::string replaceAll(std::string text, char from, char to)
{
    std::ranges::replace(text, from, to);
    return text;
}

std::string toLower(std::string_view text)
{
    return transformed(text, lower);
}

std::string toUpper(std::string_view text)
{
    return transformed(text, upper);
}

bool equalsIgnoringCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, {}, lower, lower);
}

std::string toNarrow(std::wstring_view text)
{
    constexpr wchar_t kLastOfLatin1 = 0xFF;
    std::string narrow;
    for (const wchar_t c : text.substr(0, text.find(L'\0'))) {
        if (c > kLastOfLatin1)
            return {};
        narrow += static_cast<char>(c);
    }
    return narrow;
}

std::wstring toWide(std::string_view text)
{
    const Bytes bytes = asBytes(text);
    return {bytes.begin(), bytes.end()};
}

std::string printableText(Bytes bytes, bool spaced)
{
    constexpr std::string_view kDisturbing("\0\b\n\f\r", 5);
    std::string text;
    for (const char c : asText(bytes)) {
        if (spaced && !text.empty())
            text += ' ';
        text += kDisturbing.find(c) != std::string_view::npos ? '.' : c;
    }
    return text;
}

std::string withVisibleControls(std::string_view text)
{
    constexpr std::uint8_t kFirstPrintable = 0x20;
    constexpr std::uint8_t kDelete = 0x7F;
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if ((byte >= kFirstPrintable && byte != kDelete) || c == '\t') {
            shown += c;
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\0') {
            shown += "\\0";
        } else {
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0x0F];
        }
    }
    return shown;
}

std::string hexText(Bytes bytes, bool spaced)
{
    std::string text;
    text.reserve(bytes.size() * (spaced ? 3 : 2));
    for (const std::uint8_t byte : bytes) {
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0x0F];
        if (spaced)
            text += ' ';
    }
    return text;
}

void appendPrintable(Bytes bytes, std::string& out, bool spaced)
{
    out = printableText(bytes, spaced);
}

void appendHexBytes(Bytes bytes, std::string& out, bool spaced)
{
    out = hexText(bytes, spaced);
}

std::string bytesToHex(Bytes bytes)
{
    return hexText(bytes, false);
}

int hexDigitValue(char digit)
{
    if (isDigit(digit))
        return digit - '0';
    digit = lower(digit);
    return digit >= 'a' && digit <= 'f' ? digit - 'a' + 10 : -1;
}

std::uint32_t parseHex(std::string_view text)
{
    std::uint32_t number = 0;
    for (const char digit : text.substr(text.find('x') + 1))
        number = number << 4 | static_cast<std::uint32_t>(std::max(hexDigitValue(digit), 0));
    return number;
}

namespace {

/// A decimal number as the parsers read it: white space, an optional sign, and the digits up to the first other
/// character.
struct DecimalText
{
    bool negative = false;
    /// Wrapping, as an unsigned number of 64 bits does.
    std::uint64_t magnitude = 0;
    /// Whether the magnitude ever went beyond 32 bits with a sign.
    bool large = false;
};

DecimalText readDecimal(std::string_view text)
{
    constexpr std::uint64_t kLargest = std::uint64_t{1} << 31;
    DecimalText number;
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    number.negative = text.starts_with('-');
    if (number.negative || text.starts_with('+'))
        text.remove_prefix(1);

    for (const char digit : text) {
        if (!isDigit(digit))
            break;
        number.magnitude = number.magnitude * 10 + static_cast<std::uint64_t>(digit - '0');
        number.large = number.large || number.magnitude > kLargest;
    }
    return number;
}

} // namespace

std::uint32_t parseDecimal(std::string_view text)
{
    const DecimalText number = readDecimal(text);
    const auto low = static_cast<std::uint32_t>(number.magnitude);
    return number.negative ? 0 - low : low;
}

std::optional<std::int32_t> parseInt32(std::string_view text)
{
    const DecimalText number = readDecimal(text);
    if (number.large || (!number.negative && number.magnitude > std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(number.magnitude);
    return static_cast<std::int32_t>(number.negative ? -magnitude : magnitude);
}

} // namespace tavdex
