#include "foundation/text/StringBuilder.h"

#include <charconv>
#include <iterator>

namespace tavdex {

StringBuilder::StringBuilder(std::int32_t value, int radix)
{
    if (radix == 10)
        append(value);
    else
        appendNumber(static_cast<std::uint32_t>(value), radix);
}

StringBuilder::StringBuilder(std::uint32_t value, int radix)
{
    appendNumber(value, radix);
}

StringBuilder& StringBuilder::append(std::string_view text)
{
    text_ += text;
    return *this;
}

StringBuilder& StringBuilder::appendPointer(const void* pointer)
{
    if (pointer)
        append("0x").append(toUpper(compose(HexNumber{reinterpret_cast<std::uintptr_t>(pointer), 2 * sizeof pointer})));
    return *this;
}

StringBuilder& StringBuilder::appendNumber(std::uint64_t value, int radix, std::size_t width)
{
    char buffer[64];
    const std::string_view digits(buffer, std::to_chars(buffer, std::end(buffer), value, radix).ptr);
    if (digits.size() < width)
        text_.append(width - digits.size(), '0');
    return append(digits);
}

} // namespace tavdex
