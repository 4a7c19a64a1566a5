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

/// Blanks as they may stand inside a tag.
bool isTagSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// A tag of one name, in any form that a reader of the text might take for one.
struct AnyTag
{
    std::size_t begin;
    /// Past its '>', or past the name when no '>' follows.
    std::size_t end;
    /// An opening tag with its '>', and not one that closes itself: its element goes on after it.
    bool opens;
    bool closes;
};

/// The first from `from` on: "<name" followed by '>', '/' or a blank, or "</name" followed by blanks and '>'.
std::optional<AnyTag> findAnyTag(std::string_view text, std::string_view name, std::size_t from = 0)
{
    for (std::size_t at = text.find('<', from); at != npos; at = text.find('<', at + 1)) {
        const bool closes = text.substr(at + 1).starts_with('/');
        const std::size_t nameAt = at + 1 + (closes ? 1 : 0);
        if (text.substr(nameAt, name.size()) != name)
            continue;
        std::size_t after = nameAt + name.size();
        if (after == text.size())
            continue;

        if (closes) {
            while (after < text.size() && isTagSpace(text[after]))
                ++after;
            if (after < text.size() && text[after] == '>')
                return AnyTag{at, after + 1, false, true};
        } else if (text[after] == '>' || text[after] == '/' || isTagSpace(text[after])) {
            const std::size_t tagEnd = text.find('>', after);
            if (tagEnd == npos)
                return AnyTag{at, after, false, false};
            return AnyTag{at, tagEnd + 1, text[tagEnd - 1] != '/', false};
        }
    }
    return std::nullopt;
}

/// Takes out every element of that name, in every form, with what it holds up to its first closing tag, and every tag
/// of that name that stands alone; the text between such a tag and the next one stays. A removal can join the pieces
/// around it into a new tag, so each search starts from the beginning again.
void removeEveryXmlElement(std::string& text, std::string_view name)
{
    while (const auto tag = findAnyTag(text, name)) {
        std::size_t end = tag->end;
        for (auto next = findAnyTag(text, name, end); tag->opens && next; next = findAnyTag(text, name, next->end)) {
            if (next->closes) {
                end = next->end;
                break;
            }
        }
        text.erase(tag->begin, end - tag->begin);
    }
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
    removeEveryXmlElement(text, name);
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
