#pragma once

#include "foundation/Types.h"

#include <optional>
#include <string>

namespace tavdex {

/// A client's text, which may be null.
inline std::string_view orEmpty(const char* text)
{
    return text ? text : "";
}

inline std::wstring_view orEmpty(const wchar_t* text)
{
    return text ? text : L"";
}

/// The text in a buffer that may or may not hold a terminating zero.
inline std::string_view untilZero(std::string_view buffer)
{
    return buffer.substr(0, buffer.find('\0'));
}

inline bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string concat(const char* first, std::string_view second);
std::string replaceAll(std::string text, char from, char to);

// Letter case means A to Z alone: the host program's locale has no say in here.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoringCase(std::string_view left, std::string_view right);

/// Latin-1: each character becomes the byte of the same value. One above U+00FF makes the whole result empty.
std::string toNarrow(std::wstring_view text);
/// Latin-1: each byte becomes the character of the same value.
std::wstring toWide(std::string_view text);
/// By the system, with the given code page.
std::string toNarrow(std::wstring_view text, std::uint32_t codePage);

/// One character a byte, with "." for those that would disturb a log line. `spaced` puts a blank between two bytes.
std::string printableText(Bytes bytes, bool spaced);
/// The text with its control characters but the tab written out, as \r, \n, \0 or \x1b, so that it can neither end
/// a log line nor change how one looks.
std::string withVisibleControls(std::string_view text);
/// Two lower-case digits a byte. `spaced` puts a blank after every byte.
std::string hexText(Bytes bytes, bool spaced);
/// These two replace the contents of `out`.
void appendPrintable(Bytes bytes, std::string& out, bool spaced);
void appendHexBytes(Bytes bytes, std::string& out, bool spaced);
/// Two lower-case digits a byte.
std::string bytesToHex(Bytes bytes);

/// The value of a hexadecimal digit of either case, or -1.
int hexDigitValue(char digit);
/// What follows the first "x", or the whole text, as a wrapping number. Any character but a digit counts as 0.
std::uint32_t parseHex(std::string_view text);
/// White space, an optional sign, and the digits up to the first other character, as a wrapping number.
std::uint32_t parseDecimal(std::string_view text);
/// The same as a signed number of 32 bits; none when it does not fit.
std::optional<std::int32_t> parseInt32(std::string_view text);

} // namespace tavdex
