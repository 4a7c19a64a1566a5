#include "foundation/text/PropertyAccessor.h"

#include "foundation/CopyOut.h"
#include "foundation/text/Text.h"
#include "foundation/text/XmlElements.h"

#include <algorithm>

namespace tavdex {
namespace {

using Descriptor = PropertyAccessor::Descriptor;

constexpr std::string_view kName = "Name";
constexpr std::string_view kType = "Type";
constexpr std::string_view kAccess = "Access";

std::optional<std::string_view> findValue(std::string_view list, Descriptor descriptor)
{
    const auto name = PropertyAccessor::nameOf(descriptor);
    return name && !PropertyAccessor::hasMarkupInName(descriptor) ? findXmlElement(list, *name) : std::nullopt;
}

Status putValue(std::string& list, Descriptor descriptor, std::string_view value)
{
    const auto name = PropertyAccessor::nameOf(descriptor);
    if (!name)
        return status::InternalError;
    if (!PropertyAccessor::isWritableName(descriptor))
        return status::InvalidParameter;
    // Such a value would end its element early and leave its rest loose in the text.
    if (contains(value, "</") && contains(value, XmlTag(*name).closing))
        return status::InvalidParameter;
    setXmlElement(list, *name, value);
    return status::Success;
}

/// No character is refused: each weighs its distance from '0', and the sum wraps.
std::uint32_t decodeLong(std::string_view text)
{
    std::uint32_t number = 0;
    for (const char digit : text)
        number = number * 10 + static_cast<std::uint32_t>(digit - '0');
    return number;
}

/// A pair counts as far as it is made of digits; an odd last character is ignored.
std::vector<std::uint8_t> decodeByteArray(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string_view pair = text.substr(2 * i, 2);
        if (pair.front() == ' ')
            pair.remove_prefix(1);
        for (const char digit : pair) {
            const int value = hexDigitValue(digit);
            if (value < 0)
                break;
            bytes[i] = static_cast<std::uint8_t>(bytes[i] << 4 | value);
        }
    }
    return bytes;
}

} // namespace

bool PropertyAccessor::isString(Descriptor descriptor)
{
    return findXmlElement(descriptor, kType) == "String";
}

bool PropertyAccessor::isLong(Descriptor descriptor)
{
    return findXmlElement(descriptor, kType) == "Long";
}

bool PropertyAccessor::isByteArray(Descriptor descriptor)
{
    return findXmlElement(descriptor, kType) == "ByteArray";
}

bool PropertyAccessor::isWriteable(Descriptor descriptor)
{
    return findXmlElement(descriptor, kAccess) == "Writeable";
}

std::optional<std::string_view> PropertyAccessor::nameOf(Descriptor descriptor)
{
    return findXmlElement(descriptor, kName);
}

bool PropertyAccessor::hasMarkupInName(Descriptor descriptor)
{
    const auto name = nameOf(descriptor);
    return name && std::ranges::any_of(*name, isXmlMarkup);
}

bool PropertyAccessor::isWritableName(Descriptor descriptor)
{
    const auto name = nameOf(descriptor);
    return !hasMarkupInName(descriptor) && !(name && contains(*name, " "));
}

Status PropertyAccessor::getText(std::string_view list, Descriptor descriptor, std::string& value)
{
    if (hasMarkupInName(descriptor))
        return status::InvalidParameter;
    const auto text = findValue(list, descriptor);
    if (!text)
        return status::NotFound;
    value = *text;
    return status::Success;
}

Status PropertyAccessor::getString(std::string_view list, Descriptor descriptor, std::string& value)
{
    if (hasMarkupInName(descriptor))
        return status::InvalidParameter;
    return isString(descriptor) ? getText(list, descriptor, value) : status::DatatypeMismatch;
}

Status PropertyAccessor::getLong(std::string_view list, Descriptor descriptor, std::uint32_t& value)
{
    if (hasMarkupInName(descriptor))
        return status::InvalidParameter;
    if (!isLong(descriptor))
        return status::DatatypeMismatch;
    const auto text = findValue(list, descriptor);
    if (!text)
        return status::NotFound;
    value = decodeLong(*text);
    return status::Success;
}

Status PropertyAccessor::getByteArray(std::string_view list, Descriptor descriptor, std::uint8_t* buffer,
                                      std::uint32_t size, std::uint32_t& needed)
{
    needed = 0;
    if (hasMarkupInName(descriptor))
        return status::InvalidParameter;
    if (!isByteArray(descriptor))
        return status::DatatypeMismatch;
    const auto text = findValue(list, descriptor);
    return text ? copyOut(decodeByteArray(*text), buffer, size, needed) : status::NotFound;
}

std::optional<std::string> PropertyAccessor::findString(std::string_view list, Descriptor descriptor)
{
    std::string value;
    return getString(list, descriptor, value) == status::Success ? std::optional(std::move(value)) : std::nullopt;
}

std::optional<std::uint32_t> PropertyAccessor::findLong(std::string_view list, Descriptor descriptor)
{
    std::uint32_t value = 0;
    return getLong(list, descriptor, value) == status::Success ? std::optional(value) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> PropertyAccessor::findByteArray(std::string_view list, Descriptor descriptor)
{
    const auto text = findValue(list, descriptor);
    return text && isByteArray(descriptor) ? std::optional(decodeByteArray(*text)) : std::nullopt;
}

Status PropertyAccessor::putString(std::string& list, Descriptor descriptor, std::string_view value)
{
    return isString(descriptor) ? putValue(list, descriptor, value) : status::DatatypeMismatch;
}

Status PropertyAccessor::putLong(std::string& list, Descriptor descriptor, std::uint32_t value)
{
    return isLong(descriptor) ? putValue(list, descriptor, std::to_string(value)) : status::DatatypeMismatch;
}

Status PropertyAccessor::putByteArray(std::string& list, Descriptor descriptor, Bytes value)
{
    return isByteArray(descriptor) ? putValue(list, descriptor, toUpper(bytesToHex(value))) : status::DatatypeMismatch;
}

Status PropertyAccessor::setString(std::string& list, Descriptor descriptor, std::string_view value)
{
    return isWriteable(descriptor) ? putString(list, descriptor, value) : status::DatatypeMismatch;
}

Status PropertyAccessor::setWideString(std::string& list, Descriptor descriptor, std::wstring_view value,
                                       std::uint32_t codePage)
{
    return setString(list, descriptor, toNarrow(value, codePage));
}

Status PropertyAccessor::setLong(std::string& list, Descriptor descriptor, std::uint32_t value)
{
    return isWriteable(descriptor) ? putLong(list, descriptor, value) : status::DatatypeMismatch;
}

Status PropertyAccessor::setByteArray(std::string& list, Descriptor descriptor, Bytes value)
{
    return isWriteable(descriptor) ? putByteArray(list, descriptor, value) : status::DatatypeMismatch;
}

void PropertyAccessor::remove(std::string& list, Descriptor descriptor)
{
    if (!hasMarkupInName(descriptor))
        removeXmlElementIfNamed(list, nameOf(descriptor).value_or(""));
}

} // namespace tavdex
