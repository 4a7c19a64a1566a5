#include "foundation/Background.h"
#include "foundation/Thrown.h"
#include "foundation/sync/Mutex.h"
#include "support/ChildProcess.h"
#include "support/Journal.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

const ChildProcess::Role holder("mutexHolder", [](const std::string& name) {
    Mutex mutex(false, name, true);
    const InterProcessLock lock(mutex);
    Event(true, false, name + "Held").set();
    Sleep(INFINITE);
    return 0;
});

class MutexTest : public testing::Test
{
protected:
    /// Asks from another thread and through another object, as another process would.
    bool isFree()
    {
        bool taken = false;
        Background([&] {
            Mutex other(false, name, true);
            taken = other.acquire(1);
            other.release();
        });
        return taken;
    }

    const std::string name = compose("tavdexTestMutex", GetCurrentProcessId());
    Mutex mutex{false, name, true};
};

TEST_F(MutexTest, ANestedGuardGivesUpOnlyItsOwnHold)
{
    {
        const InterProcessLock outer(mutex);
        {
            const InterProcessLock inner(mutex);
        }
        EXPECT_FALSE(isFree());
    }
    EXPECT_TRUE(isFree());
}

TEST_F(MutexTest, ReleaseGivesUpEveryHoldOfItsOwnThreadAndNoneOfAnother)
{
    EXPECT_FALSE(mutex.acquire(0));
    ASSERT_TRUE(mutex.acquire(INFINITE));
    ASSERT_TRUE(mutex.acquire(INFINITE));

    EXPECT_EQ(Background([&] { mutex.release(); }).join(), ERROR_SUCCESS);
    EXPECT_FALSE(isFree());
    mutex.release();
    EXPECT_TRUE(isFree());
}

TEST_F(MutexTest, AProcessThatIsKilledWhileItHoldsTheMutexBlocksNobody)
{
    Event held(true, false, name + "Held");
    ChildProcess process(holder, name);
    ASSERT_TRUE(held.wait(kLongEnough));
    EXPECT_FALSE(isFree());

    process.kill();
    {
        const InterProcessLock lock(mutex);
        EXPECT_FALSE(isFree());
    }
    EXPECT_TRUE(isFree());
}

TEST_F(MutexTest, TheHoldsOfAThreadThatEndedAreNotCountedForTheNextOwner)
{
    Background([&] { mutex.acquire(INFINITE); });
    ASSERT_TRUE(isFree());

    ASSERT_TRUE(mutex.acquire(INFINITE));
    EXPECT_NO_THROW(mutex.release());
    EXPECT_TRUE(isFree());
}

TEST_F(MutexTest, AGuardRefusesAMutexWithoutAName)
{
    Mutex unnamed(false, "", false);
    EXPECT_EQ(thrownBy([&] { const InterProcessLock lock(unnamed); }), Failure("InterProcessLock has no name", 0));
}

} // namespace
} // namespace tavdex::test
