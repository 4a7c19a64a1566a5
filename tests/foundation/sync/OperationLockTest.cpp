#include "foundation/Background.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/CallbackScope.h"
#include "foundation/sync/OperationLock.h"
#include "foundation/system/Clock.h"
#include "support/Journal.h"
#include "support/WatchedClock.h"

#include <gmock/gmock.h>

#include <functional>
#include <list>

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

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

    /// Threads that take the lock in turns, many times, each while the others wait. Answers how often it was held.
    static int crowd(OperationLock& lock)
    {
        constexpr int kThreads = 4;
        constexpr int kRounds = 500;
        int total = 0;
        {
            std::list<Background> threads;
            const OperationLock::Lock startTogether(lock);
            for (int i = 0; i < kThreads; ++i) {
                threads.emplace_back([&] {
                    for (int round = 0; round < kRounds; ++round) {
                        const OperationLock::Lock hold(lock);
                        const int seen = total;
                        SwitchToThread();
                        total = seen + 1;
                    }
                });
            }
        }
        EXPECT_EQ(total, kThreads * kRounds);
        return total;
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
    crowd(first);
    EXPECT_TRUE(isFree(first));
}

TEST_F(OperationLockTest, AWaiterWakesOnlyWhenItIsFirstAndTheLockComesFree)
{
    constexpr int kWaiters = 3;
    first.enter();
    {
        std::list<Background> waiters;
        for (int i = 0; i < kWaiters; ++i)
            waiters.emplace_back([&] { enterFromCallback(first); });
        // Each reads the clock as it begins, and once more before it sleeps.
        EXPECT_EQ(clock.readings.take(2 * kWaiters).size(), 2 * kWaiters);
        crowd(second);
        first.leave();
    }
    // A waiter that woke to find the lock taken, or to look at the time, would have read the clock again.
    EXPECT_THAT(clock.readings.take(), IsEmpty());
    EXPECT_THAT(clock.sleeps.take(), ElementsAre("wait 10000", "wait 10000", "wait 10000"));
}

TEST_F(OperationLockTest, ACallbackOnAWorkerGivesWayAtOnceWhenItsStarterHoldsTheLock)
{
    // The clock stands still, so only the circle can end the worker's wait. Should it go unseen, the patience ends it.
    Background rescue([&] {
        if (!journal.waitFor("returned")) {
            journal.add("rescued");
            clock.advance(OperationLock::kPatience);
        }
    });

    Status workersCode = ERROR_SUCCESS;
    {
        const OperationLock::Lock hold(first);
        RunnableFunction body(
            [](void* lock) {
                return statusOf([&] { return enterFromCallback(*static_cast<OperationLock*>(lock)), 0; });
            },
            &first);
        Thread worker(body);
        worker.startAndWait();
        worker.getExitCode(workersCode);
    }
    journal.add("returned");
    EXPECT_EQ(rescue.join(), ERROR_SUCCESS);
    EXPECT_THAT(journal.take(), ElementsAre("returned"));
    EXPECT_EQ(workersCode, ERROR_POSSIBLE_DEADLOCK);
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
        EXPECT_THAT(clock.sleeps.take(1), ElementsAre("wait 10000"));
        journal.add("go");
    });

    EXPECT_EQ(statusOf([&] { return enterFromCallback(second), ERROR_SUCCESS; }), ERROR_POSSIBLE_DEADLOCK);
    first.leave();
    EXPECT_EQ(one.join(), ERROR_SUCCESS);
    EXPECT_EQ(two.join(), ERROR_SUCCESS);
}

TEST_F(OperationLockTest, AThreadThatOvertakesAWokenWaiterMayCloseACircle)
{
    constexpr DeviceHandle kSender = 7;
    Background rescue([&] {
        if (!journal.waitFor("returned")) {
            journal.add("rescued");
            clock.advance(OperationLock::kPatience);
        }
    });

    // It takes the lock that its neighbour was woken for, while it awaits what the callback's sender brings.
    Background overtaker([&] {
        const OperationLock::DeviceWait waiting(kSender);
        journal.add("awaiting the device");
        EXPECT_TRUE(journal.waitFor("take it"));
        const OperationLock::Lock hold(second);
        journal.add("taken");
        EXPECT_TRUE(journal.waitFor("returned"));
    });
    ASSERT_TRUE(journal.waitFor("awaiting the device"));
    second.enter();
    std::atomic<DWORD> neighbour = 0;
    Background waiting([&] {
        neighbour = GetCurrentThreadId();
        const OperationLock::Lock hold(first);
        enterFromCallback(second);
    });
    EXPECT_THAT(clock.sleeps.take(1), ElementsAre("wait 10000"));
    bool gaveWay = false;
    Background callback([&] {
        {
            const CallbackScope inCallback;
            gaveWay = !first.enterOrGiveWay(kSender);
            if (!gaveWay)
                first.leave();
        }
        journal.add("returned");
    });
    EXPECT_THAT(clock.sleeps.take(1), ElementsAre("wait 10000"));

    clock.whenWoken(neighbour, [&] {
        journal.add("take it");
        EXPECT_TRUE(journal.waitFor("taken"));
    });
    second.leave();
    EXPECT_EQ(callback.join(), ERROR_SUCCESS);
    EXPECT_TRUE(gaveWay);
    EXPECT_EQ(rescue.join(), ERROR_SUCCESS);
    EXPECT_EQ(overtaker.join(), ERROR_SUCCESS);
    EXPECT_EQ(waiting.join(), ERROR_SUCCESS);
    EXPECT_THAT(journal.take(), ElementsAre("awaiting the device", "take it", "taken", "returned"));
}

TEST_F(OperationLockTest, ACallbackGetsALockThatComesFreeWithinItsPatience)
{
    first.enter();
    Background callback([&] { enterFromCallback(first); });
    EXPECT_THAT(clock.sleeps.take(1), ElementsAre("wait 10000"));
    clock.advance(OperationLock::kPatience - 1);
    EXPECT_THAT(clock.sleeps.take(1), ElementsAre("wait 1"));
    first.leave();
    EXPECT_EQ(callback.join(), ERROR_SUCCESS);
}

TEST_F(OperationLockTest, OnlyACallbackRunsOutOfPatience)
{
    first.enter();
    Background ordinary([&] { enterAndLeave(first); });
    Background callback([&] { enterFromCallback(first); });
    clock.sleeps.take(1);
    clock.advance(OperationLock::kPatience);
    EXPECT_EQ(callback.join(), ERROR_POSSIBLE_DEADLOCK);
    first.leave();
    EXPECT_EQ(ordinary.join(), ERROR_SUCCESS);
    EXPECT_THAT(clock.sleeps.take(), IsEmpty());
}

} // namespace
} // namespace tavdex::test
