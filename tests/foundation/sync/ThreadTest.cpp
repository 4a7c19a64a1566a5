#include "foundation/errors/Exception.h"
#include "foundation/sync/Thread.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

TEST(ThreadTest, StartReturnsWhileTheBodyRuns)
{
    Event finish(true, false);
    RunnableFunction body([](void* event) -> Status { return static_cast<Event*>(event)->wait(INFINITE) ? 5 : 0; },
                          &finish);
    Thread thread(body);
    thread.start();

    Status code = 0;
    EXPECT_FALSE(thread.wait(0));
    EXPECT_FALSE(thread.getExitCode(code));
    finish.set();
    EXPECT_TRUE(thread.wait(INFINITE));
    EXPECT_TRUE(thread.getExitCode(code));
    EXPECT_EQ(code, 5);
}

TEST(ThreadTest, StartAndWaitLeavesTheCodeThatTheBodyAnsweredOrThrew)
{
    const struct
    {
        Status (*body)(void*);
        Status code;
        bool countsAsEnded;
    } cases[] = {
        {[](void*) -> Status { return ERROR_TIMEOUT; }, ERROR_TIMEOUT, true},
        {[](void*) -> Status { throwWin32("m", ERROR_BUSY); }, ERROR_BUSY, true},
        {[](void*) -> Status { return ERROR_NO_MORE_ITEMS; }, ERROR_NO_MORE_ITEMS, false},
    };
    for (const auto& expected : cases) {
        RunnableFunction body(expected.body, nullptr);
        Thread thread(body);
        thread.startAndWait();
        Status code = 0;
        EXPECT_EQ(thread.getExitCode(code), expected.countsAsEnded);
        EXPECT_EQ(code, expected.code);
    }
}

} // namespace
} // namespace tavdex::test
