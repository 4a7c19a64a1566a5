#include "foundation/text/XmlElements.h"

namespace tavdex {
namespace {

constexpr std::size_t npos = std::string_view::npos;

/// Where an element stands in its text.
struct Element
{
    std::size_t begin;
    std::size_t end;
    std::string_view value;
};

/// Finds `before` + `name` + `after` without putting them together: every property read comes through here.
std::size_t findTag(std::string_view text, std::size_t from, std::string_view before, std::string_view name, char after)
{
    for (std::size_t at = text.find(before, from); at != npos; at = text.find(before, at + 1)) {
        const std::string_view rest = text.substr(at + before.size());
        if (rest.size() > name.size() && rest[name.size()] == after && rest.starts_with(name))
            return at;
    }
    return npos;
}

/// `afterName` is '>' for a plain opening tag and ' ' for one with attributes.
std::optional<Element> findElement(std::string_view text, std::string_view name, char afterName)
{
    const std::size_t opening = findTag(text, 0, "<", name, afterName);
    if (opening == npos)
        return std::nullopt;
    const std::size_t openingEnd = text.find('>', opening + 1 + name.size());
    if (openingEnd == npos)
        return std::nullopt;

    const std::size_t value = openingEnd + 1;
    const std::size_t closing = findTag(text, value, "</", name, '>');
    if (closing == npos)
        return std::nullopt;
    return Element{opening, closing + name.size() + std::string_view("</>").size(),
                   text.substr(value, closing - value)};
}

} // namespace

XmlTag::XmlTag(std::string_view name)
    : opening(std::string("<").append(name).append(">")), closing(std::string("</").append(name).append(">"))
{}

std::string makeXmlElement(std::string_view name, std::string_view value)
{
    XmlTag tag(name);
    return tag.opening.append(value).append(tag.closing);
}

std::optional<std::string_view> findXmlElement(std::string_view text, std::string_view name)
{
    for (const char afterName : {'>', ' '}) {
        if (const auto element = findElement(text, name, afterName))
            return element->value;
    }
    return std::nullopt;
}

bool getXmlElement(std::string_view text, std::string_view name, std::string& value)
{
    const auto found = findXmlElement(text, name);
    if (found)
        value = *found;
    return found.has_value();
}

void setXmlElement(std::string& text, std::string_view name, std::string_view value)
{
    if (name.empty())
        return;
    // Made first, since the name or the value may be a view into the text.
    const std::string element = makeXmlElement(name, value);
    removeXmlElement(text, name);
    text += element;
}

void removeXmlElement(std::string& text, std::string_view name)
{
    if (const auto element = findElement(text, name, '>'))
        text.erase(element->begin, element->end - element->begin);
}

void removeXmlElementIfNamed(std::string& text, std::string_view name)
{
    if (!name.empty())
        removeXmlElement(text, name);
}

void listXmlElements(std::string_view text, std::vector<std::string>& names)
{
    names.clear();
    for (;;) {
        const std::size_t opening = text.find('<');
        const std::size_t openingEnd = text.find('>', opening);
        if (openingEnd == npos)
            return;

        const std::string_view name = text.substr(opening + 1, openingEnd - opening - 1);
        const auto element = findElement(text, name, '>');
        if (!element)
            return;
        names.emplace_back(name);
        text.remove_prefix(element->end);
    }
}

} // namespace tavdex
