#include "foundation/sync/Event.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

TEST(EventTest, ACancelFailsOneWaitAndLeavesItsCode)
{
    Event event(false, false);
    event.set(ERROR_CANCELLED);
    EXPECT_FALSE(event.wait(INFINITE));
    EXPECT_EQ(event.getCode(), ERROR_CANCELLED);

    event.set();
    EXPECT_TRUE(event.wait(0));
    EXPECT_EQ(event.getCode(), ERROR_SUCCESS);
    EXPECT_FALSE(event.wait(0));
}

TEST(EventTest, AResetTakesACancelBack)
{
    Event event(true, false);
    event.set(ERROR_CANCELLED);
    event.reset();
    EXPECT_FALSE(event.wait(0));
    event.set();
    EXPECT_TRUE(event.wait(0));
}

} // namespace
} // namespace tavdex::test
