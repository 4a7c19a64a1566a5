#pragma once

// Devices, commands and parameter sets travel as property texts: flat runs of <name>value</name>. These routines search
// for the tags; they are no XML parser. Values are neither escaped nor decoded, and an element ends at the first
// closing tag after its opening one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavdex {

/// The two tags of an element name.
struct XmlTag
{
    explicit XmlTag(std::string_view name);

    std::string opening;
    std::string closing;
};

std::string makeXmlElement(std::string_view name, std::string_view value);

/// Whether the character ends the name in a tag that these routines read: '>', '/' or white space.
bool endsTagName(char character);

/// Would end a name, or begin markup of its own: one of < > & / " ' =, a control character or DEL. A blank may stand in
/// a name that is read: a scanner's model is kept as "Scanner Model".
bool isXmlMarkup(char character);

/// Whether the text holds what these routines could take for a tag of some name: a '<', an optional '/', one or more
/// characters that are not markup, and then '>', '/' or white space. A value without one, written into its element,
/// cannot end that element early, begin another, or lose a piece of itself when another element is removed.
bool holdsXmlTag(std::string_view text);

/// Whether the text holds the closing tag of a longer name that begins with this one and a blank, such as "Printer
/// Model" for "Printer": the removal of every element of the shorter name would take that one's opening tag for its
/// own.
bool holdsLongerName(std::string_view text, std::string_view name);

/// The value of the first element of that name, as a view into `text`. Failing a plain opening tag, one with attributes
/// counts too.
std::optional<std::string_view> findXmlElement(std::string_view text, std::string_view name);
/// The same; `value` is left alone when there is no such element.
bool getXmlElement(std::string_view text, std::string_view name, std::string& value);

/// Removes every element of that name, in whatever form it stands, and appends the new one, which then stands last and
/// alone: no text that came from outside keeps a second copy for a reader to find. Does nothing for an empty name.
void setXmlElement(std::string& text, std::string_view name, std::string_view value);

/// Removes every element of that name, in whatever form it stands, as `setXmlElement` does before it appends.
void removeEveryXmlElement(std::string& text, std::string_view name);

/// Removes the first element of that name whose opening tag is plain.
void removeXmlElement(std::string& text, std::string_view name);
void removeXmlElementIfNamed(std::string& text, std::string_view name);

/// Replaces `names` with the names of the top-level elements, in text order.
void listXmlElements(std::string_view text, std::vector<std::string>& names);

} // namespace tavdex
