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

enum class TagKind { None, Opening, Closing };

/// Whether a tag of that name begins at the '<' at `at`, in a form that a reader of the text might take for one:
/// "<name" followed by '>', '/' or a blank, or "</name" followed by blanks and '>'. `after` is left past the name.
TagKind tagAt(std::string_view text, std::size_t at, std::string_view name, std::size_t& after)
{
    const bool closes = text.substr(at + 1).starts_with('/');
    after = at + 1 + (closes ? 1 : 0);
    if (text.substr(after, name.size()) != name)
        return TagKind::None;
    after += name.size();
    if (after == text.size())
        return TagKind::None;
    if (!closes)
        return endsTagName(text[after]) ? TagKind::Opening : TagKind::None;

    std::size_t end = after;
    while (end < text.size() && isTagSpace(text[end]))
        ++end;
    return end < text.size() && text[end] == '>' ? TagKind::Closing : TagKind::None;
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

/// The tags of one name in a text, found from left to right.
class AnyTags
{
public:
    AnyTags(std::string_view text, std::string_view name) : text_(text), name_(name), lastGt_(text.rfind('>')) {}

    /// The first that begins at `from` or later.
    std::optional<AnyTag> find(std::size_t from) const
    {
        for (std::size_t at = text_.find('<', from); at != npos; at = text_.find('<', at + 1)) {
            std::size_t after = 0;
            const TagKind kind = tagAt(text_, at, name_, after);
            if (kind == TagKind::Closing)
                return AnyTag{at, text_.find('>', after) + 1, false, true};
            if (kind == TagKind::Opening) {
                // Known without a search, which an outside text of many unfinished tags would make for each of them.
                if (lastGt_ == npos || lastGt_ < after)
                    return AnyTag{at, after, false, false};
                const std::size_t tagEnd = text_.find('>', after);
                return AnyTag{at, tagEnd + 1, text_[tagEnd - 1] != '/', false};
            }
        }
        return std::nullopt;
    }

private:
    std::string_view text_;
    std::string_view name_;
    std::size_t lastGt_;
};

/// The text without every element of that name, in every form, with what it holds up to its first closing tag, and
/// without every tag of that name that stands alone; the text between such a tag and the next one stays. A cut can
/// join what stood around it into a new tag: the '<' of such a tag is written "&lt;", which makes it text. Each step
/// goes on from where the last one ended, so that an outside text costs no more than its length, however many tags it
/// holds.
std::string withoutEveryElement(std::string_view text, std::string_view name)
{
    const AnyTags tags(text, name);
    std::string kept;
    kept.reserve(text.size());
    std::size_t from = 0;
    // Once no closing tag follows one tag, none follows those after it, which are the ones that search went past.
    bool closingAhead = true;
    while (const auto tag = tags.find(from)) {
        kept.append(text.substr(from, tag->begin - from));
        from = tag->end;
        if (!tag->opens || !closingAhead)
            continue;
        auto next = tags.find(from);
        while (next && !next->closes)
            next = tags.find(next->end);
        if (next)
            from = next->end;
        else
            closingAhead = false;
    }
    kept.append(text.substr(from));

    std::string joined;
    std::size_t copied = 0;
    for (std::size_t at = kept.find('<'); at != npos; at = kept.find('<', at + 1)) {
        if (std::size_t after = 0; tagAt(kept, at, name, after) != TagKind::None) {
            joined.append(kept, copied, at - copied).append("&lt;");
            copied = at + 1;
        }
    }
    if (copied == 0)
        return kept;
    return joined.append(kept, copied);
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

bool endsTagName(char character)
{
    return character == '>' || character == '/' || isTagSpace(character);
}

bool isXmlMarkup(char character)
{
    const auto code = static_cast<unsigned char>(character);
    return code < 0x20 || code == 0x7F || std::string_view("<>&/\"'=").find(character) != npos;
}

bool holdsXmlTag(std::string_view text)
{
    for (std::size_t at = text.find('<'); at != npos; at = text.find('<', at + 1)) {
        std::size_t name = at + 1;
        if (name < text.size() && text[name] == '/')
            ++name;
        // A run of what may stand in a name ends at the next markup, '<' among it, so no character is looked at twice.
        std::size_t end = name;
        for (; end < text.size() && !isXmlMarkup(text[end]); ++end) {
            // A reader takes "<Name " for the start of an element with attributes.
            if (end > name && text[end] == ' ')
                return true;
        }
        if (end > name && end < text.size() && endsTagName(text[end]))
            return true;
    }
    return false;
}

bool holdsLongerName(std::string_view text, std::string_view name)
{
    const std::string closing = std::string("</").append(name);
    for (std::size_t at = text.find(closing); at != npos; at = text.find(closing, at + 1)) {
        std::size_t after = at + closing.size();
        if (after == text.size() || !isTagSpace(text[after]))
            continue;
        while (after < text.size() && isTagSpace(text[after]))
            ++after;
        if (after < text.size() && text[after] != '>')
            return true;
    }
    return false;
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

void removeEveryXmlElement(std::string& text, std::string_view name)
{
    if (!name.empty())
        text = withoutEveryElement(text, name);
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
