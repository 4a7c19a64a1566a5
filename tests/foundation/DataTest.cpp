#include "foundation/Data.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

TEST(DataTest, ConsumesAllThatIsAskedOrNothing)
{
    Data data(std::string("abcde"));
    data.consume(2, false);
    data.consume(4, false);
    EXPECT_EQ(asText(data.bytes()), "cde");

    data.append(Data(std::string("f")));
    data.consume(5, true);
    EXPECT_EQ(asText(data.bytes()), "cdef");

    data.consume(4, false);
    EXPECT_NE(data.getData(), nullptr);
    data.consume(0, true);
    EXPECT_EQ(data.getData(), nullptr);
}

TEST(DataTest, ACopyTakesTheUnreadBytesTheStatusAndTheCount)
{
    Data data(std::string("abc"));
    data.consume(1, false);
    data.setStatus(1460);
    data.setCount(7);

    Data assigned(8);
    assigned.consume(5, false);
    assigned = data;
    for (const Data& copy : {Data(data), assigned}) {
        EXPECT_EQ(asText(copy.bytes()), "bc");
        EXPECT_EQ(copy.getStatus(), 1460);
        EXPECT_EQ(copy.getCount(), 7);
    }
    EXPECT_TRUE(data == Data(std::string("bc")));

    data.clear();
    EXPECT_TRUE(data == Data(nullptr, 10));
    EXPECT_EQ(data.getStatus(), status::Success);
    EXPECT_EQ(data.getCount(), 0);
}

TEST(DataTest, CanBeAppendedToItself)
{
    Data data(std::string("-ab"));
    data.consume(1, false);
    data.append(data);
    EXPECT_EQ(asText(data.bytes()), "abab");
}

TEST(DataTest, OverwritingTheTailLeavesOnlyTheTailUnread)
{
    Data data(std::string("abc"));
    EXPECT_FALSE(data.overwriteTail(asBytes("WXYZ").data(), 4));
    EXPECT_EQ(asText(data.bytes()), "abc");
    EXPECT_TRUE(data.overwriteTail(asBytes("YZ").data(), 2));
    EXPECT_EQ(asText(data.bytes()), "YZ");
    EXPECT_TRUE(data.overwriteTail(nullptr, 0));
    EXPECT_EQ(data.getSize(), 0);
}

} // namespace
} // namespace tavdex::test
