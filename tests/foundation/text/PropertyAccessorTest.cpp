#include "foundation/text/PropertyAccessor.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

using testing::ElementsAre;

constexpr char kReadOnlyLong[] = "<Name>N</Name><Type>Long</Type><Access>ReadOnly</Access>";
constexpr char kLong[] = "<Access>Writeable</Access><Type>Long</Type><Name>N</Name>";
constexpr char kString[] = "<Name>S</Name><Type>String</Type><Access>Writeable</Access>";
constexpr char kBytes[] = "<Name>B</Name><Type>ByteArray</Type><Access>Writeable</Access>";

TEST(PropertyAccessorTest, WritesEachTypeInItsEncoding)
{
    std::string list = "<N>1</N><Other>x</Other>";
    EXPECT_EQ(PropertyAccessor::setLong(list, kLong, 0xFFFFFFFF), status::Success);
    EXPECT_EQ(PropertyAccessor::setByteArray(list, kBytes, asBytes("\xAB\x01")), status::Success);
    EXPECT_EQ(PropertyAccessor::setWideString(list, kString, L"\u20AC", 1252), status::Success);
    EXPECT_EQ(list, "<Other>x</Other><N>4294967295</N><B>AB01</B><S>\x80</S>");

    PropertyAccessor::remove(list, kBytes);
    EXPECT_EQ(PropertyAccessor::putLong(list, kReadOnlyLong, 7), status::Success);
    EXPECT_EQ(list, "<Other>x</Other><S>\x80</S><N>7</N>");
}

TEST(PropertyAccessorTest, ADescriptorThatDoesNotFitChangesNothing)
{
    std::string list = "<N>1</N>";
    EXPECT_EQ(PropertyAccessor::setLong(list, kReadOnlyLong, 2), status::DatatypeMismatch);
    EXPECT_EQ(PropertyAccessor::setString(list, kLong, "2"), status::DatatypeMismatch);
    EXPECT_EQ(PropertyAccessor::putLong(list, "<Type>Long</Type>", 2), status::InternalError);
    EXPECT_EQ(PropertyAccessor::putLong(list, "<Name></Name><Type>Long</Type>", 2), status::Success);
    EXPECT_EQ(list, "<N>1</N>");

    std::string text = "untouched";
    EXPECT_EQ(PropertyAccessor::getString(list, kLong, text), status::DatatypeMismatch);
    EXPECT_EQ(PropertyAccessor::getString(list, kString, text), status::NotFound);
    EXPECT_EQ(text, "untouched");
}

TEST(PropertyAccessorTest, ANameThatHoldsMarkupAddressesNothing)
{
    for (const char* name : {"N>7</N><M", "N/", "N x=\"1\"", "N&amp;", "N\n"}) {
        SCOPED_TRACE(name);
        const std::string descriptor =
            std::string("<Name>") + name + "</Name><Type>String</Type><Access>Writeable</Access>";
        std::string list = "<N>1</N><M>2</M>";
        EXPECT_EQ(PropertyAccessor::setString(list, descriptor, "3"), status::InvalidParameter);
        EXPECT_EQ(PropertyAccessor::putString(list, descriptor, "3"), status::InvalidParameter);
        PropertyAccessor::remove(list, descriptor);
        EXPECT_EQ(list, "<N>1</N><M>2</M>");

        std::string text = "untouched";
        EXPECT_EQ(PropertyAccessor::getString(list, descriptor, text), status::InvalidParameter);
        EXPECT_EQ(text, "untouched");
    }
    // A blank reads as the start of an attribute: such a name is read, and never written.
    constexpr char kModel[] = "<Name>Scanner Model</Name><Type>String</Type><Access>Writeable</Access>";
    std::string list = "<Scanner Model>X</Scanner Model>";
    EXPECT_EQ(PropertyAccessor::findString(list, kModel), "X");
    EXPECT_EQ(PropertyAccessor::setString(list, kModel, "Y"), status::InvalidParameter);
    EXPECT_EQ(list, "<Scanner Model>X</Scanner Model>");
}

TEST(PropertyAccessorTest, ReadsAnyTextAsANumber)
{
    EXPECT_EQ(PropertyAccessor::findLong("<N>42</N>", kLong), 42);
    EXPECT_EQ(PropertyAccessor::findLong("<N></N>", kLong), 0);
    EXPECT_EQ(PropertyAccessor::findLong("<N>4294967297</N>", kLong), 1);
    EXPECT_EQ(PropertyAccessor::findLong("<N>1A</N>", kLong), 10 + 'A' - '0');
}

TEST(PropertyAccessorTest, ReadsBytesOnlyIntoABufferThatHoldsThemAll)
{
    constexpr char kList[] = "<B>0A0bzz1C7</B>";
    std::uint8_t buffer[] = {9, 9, 9, 9};
    std::uint32_t needed = 0;
    EXPECT_EQ(PropertyAccessor::getByteArray(kList, kBytes, buffer, 3, needed), status::InsufficientBuffer);
    EXPECT_EQ(needed, 4);
    EXPECT_THAT(buffer, ElementsAre(9, 9, 9, 9));

    EXPECT_EQ(PropertyAccessor::getByteArray(kList, kBytes, buffer, 4, needed), status::Success);
    EXPECT_THAT(buffer, ElementsAre(0x0A, 0x0B, 0, 0x1C));

    EXPECT_EQ(PropertyAccessor::getByteArray("", kBytes, buffer, 4, needed), status::NotFound);
    EXPECT_EQ(needed, 0);
}

} // namespace
} // namespace tavdex::test
