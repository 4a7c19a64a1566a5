// Property texts, descriptors and values as clients, devices and the registry bring them. An input is one of each, with
// a line feed between.

#include "Fuzzer.h"
#include "foundation/text/Passwords.h"
#include "foundation/text/Properties.h"
#include "foundation/text/Text.h"
#include "foundation/text/XmlElements.h"

#include <algorithm>

namespace tavdex {
namespace {

std::string_view takeLine(std::string_view& text)
{
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

void read(std::string_view text, std::string_view descriptor)
{
    std::vector<std::string> names;
    listXmlElements(text, names);
    for (const std::string& name : names)
        assert(findXmlElement(text, name));

    const auto bytes = PropertyAccessor::findByteArray(text, descriptor);
    const int types = PropertyAccessor::findString(text, descriptor).has_value() +
                      PropertyAccessor::findLong(text, descriptor).has_value() + bytes.has_value();
    assert(types <= 1);

    std::uint8_t buffer[4];
    std::uint32_t needed = 0;
    const Status status = PropertyAccessor::getByteArray(text, descriptor, buffer, sizeof buffer, needed);
    assert((status == status::Success) == (bytes && bytes->size() <= sizeof buffer));
    assert(needed == (bytes ? bytes->size() : 0));
}

void write(std::string text, std::string_view descriptor, std::string_view value)
{
    // Whatever the text held, what is set is what is read. A descriptor without a name sets nothing.
    if (std::string set = text; PropertyAccessor::setString(set, descriptor, value) == status::Success &&
                                !PropertyAccessor::nameOf(descriptor).value_or("").empty())
        assert(PropertyAccessor::findString(set, descriptor) == value);

    const std::string before = text;
    const bool written = PropertyAccessor::setString(text, descriptor, value) == status::Success ||
                         PropertyAccessor::setLong(text, descriptor, parseDecimal(value)) == status::Success ||
                         PropertyAccessor::setByteArray(text, descriptor, asBytes(value)) == status::Success;
    assert(written || text == before);
    PropertyAccessor::remove(text, descriptor);
}

void readBack(std::string_view value)
{
    const std::uint32_t number = parseHex(value);
    std::string text;
    PropertyAccessor::putByteArray(text, property::TripletJobId, asBytes(value));
    PropertyAccessor::putLong(text, property::Handle, number);
    assert(asText(PropertyAccessor::findByteArray(text, property::TripletJobId).value()) == value);
    assert(PropertyAccessor::findLong(text, property::Handle) == number);
}

/// A value that holds no tag stays whole among the elements that the library writes, whatever is set or removed.
void keepWhole(std::string_view value)
{
    if (holdsXmlTag(value))
        return;
    std::string text = makeXmlElement("Portname", value) + makeXmlElement("Handle", "1");
    setXmlElement(text, "Handle", "2");
    setXmlElement(text, "Port", "3");
    removeEveryXmlElement(text, "Port");
    assert(findXmlElement(text, "Portname") == value);
    assert(findXmlElement(text, "Handle") == "2");
    assert(!findXmlElement(text, "Port"));
}

/// Whatever stands around it, a password stays out of the log.
void hidePassword(std::string_view before, std::string_view after)
{
    constexpr std::string_view kSecret = "\nsecret\n"; // no line of the input can hold it
    const std::string profile = std::string(before).append(makeXmlElement("Password", kSecret)).append(after);
    assert(!contains(withoutPassword(profile), kSecret));
}

} // namespace

void fuzz(Bytes input)
{
    std::string_view lines = asText(input);
    const std::string_view descriptor = takeLine(lines);
    const std::string_view text = takeLine(lines);
    const std::string_view value = takeLine(lines);

    read(text, descriptor);
    write(std::string(text), descriptor, value);
    readBack(value);
    keepWhole(value);
    hidePassword(text, value);
}

} // namespace tavdex
