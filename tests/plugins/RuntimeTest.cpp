// Test programs link the plug-in library too, and so run on its part of the C++ runtime.

#include "support/Journal.h"

#include <gmock/gmock.h>

#include <thread>

namespace tavdex::test {
namespace {

TEST(RuntimeTest, EachThreadHasItsOwnCurrentException)
{
    try {
        throw 1;
    } catch (int) {
        std::jthread([] { EXPECT_FALSE(std::current_exception()); }).join();
        EXPECT_THROW(throw, int);
    }
}

TEST(RuntimeTest, ALocalStaticIsMadeOnceAndTriedAgainAfterAFailure)
{
    Journal steps;
    const auto use = [&](const std::function<int()>& make) {
        static const int value = make();
        return value;
    };

    std::jthread second;
    const auto fail = [&]() -> int {
        second = std::jthread([&] {
            steps.add("asking");
            steps.add("got ", use([] { return 2; }));
        });
        EXPECT_TRUE(steps.waitFor("asking"));
        steps.add("failing");
        throw 1;
    };
    EXPECT_THROW(use(fail), int);
    second.join();

    EXPECT_THAT(steps.take(), testing::ElementsAre("asking", "failing", "got 2"));
    EXPECT_EQ(use([] { return 3; }), 2);
}

} // namespace
} // namespace tavdex::test
