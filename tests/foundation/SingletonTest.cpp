/*
 * Checks that a singleton is built once when two threads ask together, can be built again after
 * its constructor threw, and stays reachable while its destructor runs. The tests pass actions
 * that Service runs inside its constructor or destructor. The fixture destroys the instance after
 * each test, so that the next one begins without it.
 */
#include "foundation/Background.h"
#include "foundation/Singleton.h"
#include "foundation/errors/Exception.h"
#include "support/Journal.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

/// A service that does what the test says while it is built and while it is destroyed.
class Service : public Singleton<Service>
{
public:
    using Action = std::function<void()>;

    explicit Service(
        const Action& atStart = [] {}, Action atEnd = [] {})
        : atEnd_(std::move(atEnd))
    {
        atStart();
    }
    ~Service() { atEnd_(); }

private:
    Action atEnd_;
};

class SingletonTest : public testing::Test
{
protected:
    ~SingletonTest() override { Service::destroyInstance(); }

    Journal journal;
};

TEST_F(SingletonTest, ThreadsThatAskAtOnceShareOneInstance)
{
    std::atomic<int> built = 0;
    const auto ask = [&] {
        journal.add("asking");
        return &Service::createInstance([&] {
            // The first constructor takes two journal entries, one from each thread's "asking",
            // before it returns. The instance is therefore still being built when the second
            // thread asks, and a second construction would raise `built` to 2.
            if (++built == 1)
                journal.take(2);
        });
    };

    Service* theirs = nullptr;
    Background other([&] { theirs = ask(); });
    Service* mine = ask();
    other.join();
    EXPECT_EQ(mine, theirs);
    EXPECT_EQ(built, 1);
}

TEST_F(SingletonTest, TriesAgainAfterAConstructorThatThrew)
{
    EXPECT_THROW(Service::createInstance([] { throwWin32("no", ERROR_BUSY); }), Win32Exception);
    EXPECT_EQ(Service::findInstance(), nullptr);
    Service& service = Service::getInstance();
    EXPECT_EQ(Service::findInstance(), &service);
}

TEST_F(SingletonTest, AThreadThatTheDestructorWaitsForStillReachesTheInstance)
{
    Service* reached = nullptr;
    // The thread runs inside the destructor's action, so its getInstance has to return while
    // destroyInstance is still at work.
    Service* service = &Service::createInstance([] {}, [&] { Background([&] { reached = &Service::getInstance(); }); });
    Service::destroyInstance();
    EXPECT_EQ(reached, service);
    EXPECT_EQ(Service::findInstance(), nullptr);
}

} // namespace
} // namespace tavdex::test
