#pragma once

#include "foundation/text/Text.h"

#include <concepts>
#include <string>

namespace tavdex {

// Ways to show a value in a text. They cost nothing until the text is composed, which for a log line may be never.

/// Bytes as two lower-case hexadecimal digits each.
struct HexBytes
{
    Bytes bytes;
};

/// A number in lower-case hexadecimal, zero-filled to at least `width` digits.
struct HexNumber
{
    std::uint64_t value;
    std::size_t width = 0;
};

/// A number in decimal, zero-filled to at least `width` digits.
struct PaddedNumber
{
    std::uint32_t value;
    std::size_t width;
};

/// An address, as "0x" and sixteen digits; nothing for null.
struct Address
{
    const void* pointer;
};

/// Composes a narrow text from texts, numbers and the forms above. Null texts add nothing.
class StringBuilder
{
public:
    StringBuilder() = default;
    explicit StringBuilder(std::string_view text) { append(text); }
    explicit StringBuilder(const char* text) { append(text); }
    explicit StringBuilder(std::wstring_view text) { append(text); }
    /// Only radix 10 knows negative numbers.
    StringBuilder(std::int32_t value, int radix);
    StringBuilder(std::uint32_t value, int radix);

    StringBuilder& append(std::string_view text);
    StringBuilder& append(std::wstring_view text) { return append(toNarrow(text)); }
    StringBuilder& append(const char* text) { return append(orEmpty(text)); }
    StringBuilder& append(const wchar_t* text) { return append(orEmpty(text)); }
    StringBuilder& append(HexBytes value) { return append(bytesToHex(value.bytes)); }
    StringBuilder& append(HexNumber value) { return appendNumber(value.value, 16, value.width); }
    StringBuilder& append(PaddedNumber value) { return appendNumber(value.value, 10, value.width); }
    StringBuilder& append(Address value) { return appendPointer(value.pointer); }
    StringBuilder& appendPointer(const void* pointer);

    template <std::integral Number>
    StringBuilder& append(Number value)
    {
        if constexpr (std::same_as<Number, bool>)
            return append(value ? "true" : "false");
        else if constexpr (std::same_as<Number, char>)
            return append(std::string_view(&value, 1));
        else
            return append(std::to_string(value));
    }

    /// A value that is costly to get is passed as a function that gets it.
    template <std::invocable Function>
    StringBuilder& append(const Function& function)
    {
        return append(function());
    }

    const std::string& str() const& { return text_; }
    std::string str() && { return std::move(text_); }
    void str(std::string& out) const { out = text_; }

private:
    StringBuilder& appendNumber(std::uint64_t value, int radix, std::size_t width = 0);

    std::string text_;
};

/// The pieces, one after the other.
template <class... Pieces>
std::string compose(const Pieces&... pieces)
{
    StringBuilder builder;
    (builder.append(pieces), ...);
    return std::move(builder).str();
}

} // namespace tavdex
