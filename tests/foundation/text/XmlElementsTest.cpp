#include "foundation/text/XmlElements.h"

#include <gmock/gmock.h>

#include <regex>

namespace tavdex::test {
namespace {

using Names = std::vector<std::string>;

Names namesIn(std::string_view text)
{
    Names names{"left over"};
    listXmlElements(text, names);
    return names;
}

TEST(XmlElementsTest, AnElementEndsAtTheFirstClosingTagAfterItsOpeningOne)
{
    const struct
    {
        const char* text;
        std::optional<std::string_view> value;
        const char* afterRemoval;
    } cases[] = {
        {"<ab>0</ab><a>1</a><a>2</a>", "1", "<ab>0</ab><a>2</a>"},
        {"<a></a>", "", ""},
        {"</a><a>1</a>x", "1", "</a>x"},
        {"<a><a>1</a></a>", "<a>1", "</a>"},
        {"<a id='7'>1</a>", "1", "<a id='7'>1</a>"},
        {"</a><a id='7'>1</a>", "1", "</a><a id='7'>1</a>"},
        {"<a id='7'>1</a><a>2</a>", "2", "<a id='7'>1</a>"},
        {"</a><a>1", std::nullopt, "</a><a>1"},
        {"<a </a>", std::nullopt, "<a </a>"},
        {"<A>1</A>", std::nullopt, "<A>1</A>"},
    };
    for (const auto& [text, value, afterRemoval] : cases) {
        EXPECT_EQ(findXmlElement(text, "a"), value) << text;
        std::string changed = text;
        removeXmlElement(changed, "a");
        EXPECT_EQ(changed, afterRemoval) << text;
    }
}

TEST(XmlElementsTest, ListsTheTopLevelElementsUpToTheFirstThatIsNotClosed)
{
    EXPECT_EQ(namesIn("<a><c>1</c></a><b>2</b><a></a>"), (Names{"a", "b", "a"}));
    EXPECT_EQ(namesIn("> <a>1</a> <b></a></b>"), (Names{"a", "b"}));
    EXPECT_EQ(namesIn("<a>1</a><b><c>2</c>"), Names{"a"});
    EXPECT_EQ(namesIn(""), Names{});
}

TEST(XmlElementsTest, AnElementThatIsSetMovesToTheEnd)
{
    std::string text = "<a>a value that is not short</a><b>2</b>";
    setXmlElement(text, "a", *findXmlElement(text, "a"));
    setXmlElement(text, "", "nameless");
    setXmlElement(text, "c", "<&>");
    EXPECT_EQ(text, "<b>2</b><a>a value that is not short</a><c><&></c>");
}

TEST(XmlElementsTest, NoArrangementOfTagsLeadsOutsideTheText)
{
    constexpr std::string_view kPieces[] = {"<a>", "</a>", "<a ", "<", ">", "/", "a", " "};
    constexpr int kLength = 5;
    const std::regex anyTag("<a[>/ ]|</a *>");

    const auto check = [&](const auto& checkLonger, const std::string& text, int piecesLeft) -> void {
        if (const auto value = findXmlElement(text, "a")) {
            const auto begin = static_cast<std::size_t>(value->data() - text.data());
            ASSERT_EQ(text.at(begin - 1), '>') << text;
            ASSERT_EQ(text.find("</a>", begin), begin + value->size()) << text;
        }
        for (const std::string& name : namesIn(text))
            ASSERT_TRUE(findXmlElement(text, name)) << text;
        std::string shorter = text;
        removeXmlElement(shorter, "a");
        ASSERT_TRUE(shorter == text || shorter.size() + makeXmlElement("a", "").size() <= text.size()) << text;

        // Whatever the text held, the element that is set is the only one left.
        std::string set = text;
        setXmlElement(set, "a", "v");
        ASSERT_EQ(findXmlElement(set, "a"), "v") << text;
        ASSERT_TRUE(set.ends_with("<a>v</a>")) << text;
        ASSERT_FALSE(std::regex_search(set.substr(0, set.size() - 8), anyTag)) << text << " -> " << set;

        if (piecesLeft == 0)
            return;
        for (const std::string_view piece : kPieces)
            checkLonger(checkLonger, std::string(text).append(piece), piecesLeft - 1);
    };
    check(check, "", kLength);
}

TEST(XmlElementsTest, AValueWithoutATagStaysWholeWhateverIsSetAroundIt)
{
    constexpr std::string_view kPieces[] = {"<", "/", ">", "a", "v", " ", "\t"};
    constexpr int kLength = 5;

    const auto check = [&](const auto& checkLonger, const std::string& value, int piecesLeft) -> void {
        if (!holdsXmlTag(value)) {
            std::string text = "<a>1</a>" + makeXmlElement("v", value);
            setXmlElement(text, "a", "2");
            setXmlElement(text, "va", "3");
            ASSERT_EQ(findXmlElement(text, "v"), value) << value;
            ASSERT_EQ(findXmlElement(text, "a"), "2") << value;
            ASSERT_EQ(findXmlElement(text, "va"), "3") << value;
            // Names with a blank are only read.
            for (const char* name : {" a", "a ", "v a"})
                ASSERT_EQ(findXmlElement(text, name), std::nullopt) << value << " as " << name;
            ASSERT_EQ(namesIn(text), (Names{"v", "a", "va"})) << value;
        }
        if (piecesLeft == 0)
            return;
        for (const std::string_view piece : kPieces)
            checkLonger(checkLonger, std::string(value).append(piece), piecesLeft - 1);
    };
    check(check, "", kLength);

    for (const char* tag : {"<a>", "</a>", "</a >", "</a\t>", "<a/", "<a b", "x<a\n", "< >", "</ >"})
        EXPECT_TRUE(holdsXmlTag(tag)) << tag;
    for (const char* text : {"1 < 2", "a<b", "a <= b", "<>", "x>y", "&lt;a>", "a<", "</"})
        EXPECT_FALSE(holdsXmlTag(text)) << text;
}

TEST(XmlElementsTest, KnowsANameThatBeginsALongerOne)
{
    for (const char* text : {"<a b>1</a b>", "</a\tb>", "</a  b"})
        EXPECT_TRUE(holdsLongerName(text, "a")) << text;
    for (const char* text : {"<a>1</a>", "</a >", "</ab c>", "</b a>", "</a ", ""})
        EXPECT_FALSE(holdsLongerName(text, "a")) << text;
}

} // namespace
} // namespace tavdex::test
