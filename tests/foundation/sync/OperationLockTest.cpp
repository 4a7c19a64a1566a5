#include "foundation/Background.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/CallbackScope.h"
#include "foundation/sync/OperationLock.h"
#include "foundation/system/Clock.h"
#include "support/Journal.h"

#include <gmock/gmock.h>

#include <list>

namespace tavdex::test {
namespace {

/// Stands still unless advanced, and tells when it is read: that is how a test knows that a thread has begun to wait.
class WatchedClock : public Clock
{
public:
    WatchedClock() { install(this); }
    ~WatchedClock() override { install(nullptr); }

    void advance(Milliseconds duration) { now_ += duration; }
    /// Forgets the readings so far, and waits for `count` new ones.
    bool waitForReadings(std::size_t count)
    {
        readings.take();
        return readings.take(count).size() >= count;
    }

    Journal readings;

private:
    Milliseconds doNow() override
    {
        const Milliseconds now = now_;
        readings.add(now);
        return now;
    }

    void doSleep(Milliseconds) override {}
    bool doWait(Event&, Milliseconds) override { return false; }

    /// Just before the tick count wraps.
    std::atomic<Milliseconds> now_ = 0xFFFFFF00;
};

class OperationLockTest : public testing::Test
{
protected:
    static void enterAndLeave(OperationLock& lock) { const OperationLock::Lock hold(lock); }

    static void enterFromCallback(OperationLock& lock) { callClient(enterAndLeave, std::ref(lock)); }

    static bool isFree(OperationLock& lock)
    {
        bool entered = false;
        Background([&] {
            if ((entered = lock.tryEnter()))
                lock.leave();
        });
        return entered;
    }

    WatchedClock clock;
    Journal journal;
    OperationLock first, second, third;
};

TEST_F(OperationLockTest, IsRecursiveAlsoInsideACallback)
{
    first.enter();
    enterFromCallback(first);
    EXPECT_FALSE(isFree(first));
    first.leave();
    EXPECT_TRUE(isFree(first));
}

TEST_F(OperationLockTest, LetsOneThreadInAtATimeAndForgetsNoWaiter)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    int total = 0;
    {
        std::list<Background> threads;
        const OperationLock::Lock startTogether(first);
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&] {
                for (int round = 0; round < kRounds; ++round) {
                    const OperationLock::Lock hold(first);
                    const int seen = total;
                    SwitchToThread();
                    total = seen + 1;
                }
            });
        }
    }
    EXPECT_EQ(total, kThreads * kRounds);
}

TEST_F(OperationLockTest, ACallbackGivesWayAtOnceWhenOthersCloseACircleAroundIt)
{
    const auto holdThenEnter = [&](OperationLock& held, OperationLock& wanted) {
        const OperationLock::Lock hold(held);
        journal.add("holding");
        EXPECT_TRUE(journal.waitFor("go"));
        enterAndLeave(wanted);
    };

    first.enter();
    Background one([&] { holdThenEnter(second, third); });
    journal.take(1);
    Background two([&] { holdThenEnter(third, first); });
    journal.take(1);
    Background starter([&] {
        EXPECT_TRUE(clock.waitForReadings(2));
        journal.add("go");
    });

    EXPECT_EQ(statusOf([&] { return enterFromCallback(second), ERROR_SUCCESS; }), ERROR_POSSIBLE_DEADLOCK);
    first.leave();
    EXPECT_EQ(one.join(), ERROR_SUCCESS);
    EXPECT_EQ(two.join(), ERROR_SUCCESS);
}

TEST_F(OperationLockTest, ACallbackGetsALockThatComesFreeWithinItsPatience)
{
    first.enter();
    Background callback([&] { enterFromCallback(first); });
    EXPECT_TRUE(clock.waitForReadings(1));
    clock.advance(OperationLock::kPatience - 1);
    EXPECT_TRUE(clock.waitForReadings(3));
    first.leave();
    EXPECT_EQ(callback.join(), ERROR_SUCCESS);
}

TEST_F(OperationLockTest, OnlyACallbackRunsOutOfPatience)
{
    first.enter();
    Background ordinary([&] { enterAndLeave(first); });
    Background callback([&] { enterFromCallback(first); });
    clock.readings.take(3);
    clock.advance(OperationLock::kPatience);
    EXPECT_EQ(callback.join(), ERROR_POSSIBLE_DEADLOCK);
    first.leave();
    EXPECT_EQ(ordinary.join(), ERROR_SUCCESS);
}

} // namespace
} // namespace tavdex::test
