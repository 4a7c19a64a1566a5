/*
 * Checks how a registry of clients delivers events while its registrations change, from within a
 * callback and from other threads. A delivery passes a gate that lets callbacks run one at a time,
 * and a removal returns only when the client's callback has ended. Both rules could block threads
 * for ever, so the later tests build such circles and check that they come apart. Clocks under the
 * tests' control tell a wait that gives way at once from one that runs out of patience.
 */
#include "devices/ClientRegistry.h"
#include "foundation/errors/Exception.h"
#include "foundation/sync/Event.h"
#include "support/FakeClock.h"

#include <gmock/gmock.h>

#include <thread>

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr DeviceHandle kDevice = 5;

struct GatedRegistry
{
    GatedRegistry() { clients.replace(kDevice, 1, "first"); }

    template <class Callback>
    void deliver(Callback callback)
    {
        clients.deliver(kDevice, [&](ClientId, const std::string&) { callback(); });
    }

    // Must stand before the registry, which is constructed with it.
    DeliveryGate gate;
    ClientRegistry<std::string> clients{gate};
};

/// Stands still, and tells when it is read: a callback reads it as it begins to wait for an `OperationLock`, and again
/// each time it looks.
class StillClock : public Clock
{
public:
    StillClock() { install(this); }
    // Takes the clock out again, so that no later test reads one that is gone.
    ~StillClock() override { install(nullptr); }

    Journal readings;

private:
    Milliseconds doNow() override
    {
        readings.add("now");
        // As the time never moves, no patience runs out.
        return 0;
    }
    void doSleep(Milliseconds) override {}
    bool doWait(Event&, Milliseconds) override { return false; }
};

TEST(ClientRegistry, ADeliveryFollowsWhatItsCallbacksChange)
{
    GatedRegistry registry;
    auto& clients = registry.clients;
    for (const ClientId client : {2, 3, 4})
        clients.replace(kDevice, client, "old");

    Journal calls;
    const auto call = [&](ClientId client, const std::string& record) {
        // Client 1 changes the list during its own call: 2 is not called any more, 3 gets its new
        // record, and 9 waits for the next event.
        if (client == 1) {
            clients.remove(kDevice, 1);
            clients.remove(kDevice, 2);
            clients.replace(kDevice, 3, "replaced");
            clients.replace(kDevice, 9, "latecomer");
        }
        // The record still reads "first" although client 1 has just been removed, so it has to
        // last as long as the callback.
        calls.add(client, " ", record);
    };

    clients.deliver(kDevice, call);
    EXPECT_THAT(calls.take(), ElementsAre("1 first", "3 replaced", "4 old"));
    clients.deliver(kDevice, call);
    EXPECT_THAT(calls.take(), ElementsAre("3 replaced", "4 old", "9 latecomer"));
}

TEST(ClientRegistry, ACallbackThatRegistersAnewIsCalledOncePerEvent)
{
    ClientRegistry<int> clients;
    clients.addOnce(kDevice, 1, 0);

    int calls = 0;
    clients.deliver(kDevice, [&](ClientId client, int) {
        // The same client is in the list again when its callback returns. A delivery that took it
        // for a new one would go round without end.
        ASSERT_EQ(++calls, 1);
        clients.remove(kDevice, client);
        clients.addOnce(kDevice, client, 0);
    });
}

TEST(ClientRegistry, CallbacksRunOneAtATimeAndNoneOutlastsItsRemoval)
{
    GatedRegistry registry;
    std::atomic<int> running = 0;
    Event called(false, false);
    const auto flood = [&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            registry.deliver([&] {
                // Two threads deliver at once, so a second callback inside the gate would make
                // this 2.
                EXPECT_EQ(++running, 1);
                called.set();
                SwitchToThread();
                --running;
            });
            SwitchToThread();
        }
    };
    const std::jthread transports[] = {std::jthread(flood), std::jthread(flood)};

    for (int round = 0; round < 200; ++round) {
        // Makes sure that callbacks are coming before the removal, which would otherwise have
        // nothing to wait for.
        ASSERT_TRUE(called.wait(kLongEnough));
        registry.clients.remove(kDevice, 1);
        ASSERT_EQ(running, 0);
        // Reset while no client is registered, so that only a callback of the next round can set
        // it.
        called.reset();
        registry.clients.replace(kDevice, 1, "again");
    }
}

TEST(ClientRegistry, CallbacksOfTwoRegistriesMayChangeAndDeliverToEachOther)
{
    // Rules out that a thread gets through just because its patience has run out.
    const FakeClock timeStandsStill;
    GatedRegistry left;
    GatedRegistry right;
    Journal inside;
    Journal calls;
    const auto cross = [&](GatedRegistry& own, GatedRegistry& other, const char* name) {
        own.deliver([&] {
            inside.add(name);
            // Neither goes on before both callbacks run, so each thread is inside its own gate
            // when it turns to the other's.
            EXPECT_TRUE(inside.waitFor("left") && inside.waitFor("right"));
            other.clients.replace(kDevice, 1, "changed");
            other.deliver([&] { calls.add(name); });
        });
    };

    const std::jthread thread([&] { cross(left, right, "right"); });
    cross(right, left, "left");
    EXPECT_THAT(calls.take(2), UnorderedElementsAre("left", "right"));
}

/// A delivery whose callback needs what `holder` has: that thread's change of the registrations waits for the
/// callback, as a device's last close does under the device's state lock. With the time standing still, the callback
/// can only give way by seeing that circle.
class ChangeAroundACallback : public testing::Test
{
protected:
    /// Whether the callback gave way, once it has begun to wait.
    bool giveWay()
    {
        // Drops earlier readings, so that those counted by the changing thread come from the wait
        // that begins now.
        timeStandsStill.readings.take();
        steps.add("entering");
        const auto enter = [&] {
            const OperationLock::Lock lock(stateLock);
            return ERROR_SUCCESS;
        };
        // The function itself returns only success, so this status shows that taking the lock gave
        // way.
        return statusOf(enter) == ERROR_POSSIBLE_DEADLOCK;
    }

    /// Holds the lock, and changes the registrations once the callback waits for it.
    std::jthread startChanging()
    {
        return std::jthread([this] {
            const OperationLock::Lock hold(stateLock);
            steps.add("holding");
            // A waiting callback reads the time as it begins, and again each time it looks.
            EXPECT_TRUE(steps.waitFor("entering") && timeStandsStill.readings.take(2).size() >= 2);
            // Closes the circle: the change waits for the callback while this thread holds the
            // lock that the callback wants.
            registry.clients.clear();
        });
    }

    void expectChanged()
    {
        registry.deliver([] { ADD_FAILURE() << "called after the change"; });
    }

    StillClock timeStandsStill;
    GatedRegistry registry;
    OperationLock stateLock;
    Journal steps;
};

TEST_F(ChangeAroundACallback, LetsTheCallbackThatHoldsTheGateGiveWayAtOnce)
{
    // Declared outside the callback, because the thread can end only after the callback has
    // returned.
    std::jthread changing;
    registry.deliver([&] {
        changing = startChanging();
        ASSERT_TRUE(steps.waitFor("holding"));
        EXPECT_TRUE(giveWay());
    });
    changing.join();
    expectChanged();
}

TEST_F(ChangeAroundACallback, LetsACallbackThatOvertookGiveWayAtOnce)
{
    std::jthread overtaking;
    registry.deliver([&] {
        // So the next event overtakes this one.
        const OperationLock::DeviceWait awaiting(kDevice);
        overtaking = std::jthread([&] {
            registry.deliver([&] {
                steps.add("overtaking");
                ASSERT_TRUE(steps.waitFor("holding"));
                EXPECT_TRUE(giveWay());
            });
        });
        // The first callback returns once the second has begun, so the change below has only the
        // overtaking one to wait for.
        ASSERT_TRUE(steps.waitFor("overtaking"));
    });
    std::jthread changing = startChanging();
    changing.join();
    overtaking.join();
    expectChanged();
}

TEST(ClientRegistry, AnEventOvertakesACallbackThatWaitsForItsThread)
{
    FakeClock clock;
    GatedRegistry registry;
    Event overtook(true, false);
    Event firstEnded(true, false);
    std::atomic<bool> secondEnded = false;
    std::jthread transport;

    registry.deliver([&] {
        transport = std::jthread([&] {
            registry.deliver([&] {
                overtook.set();
                firstEnded.wait(kLongEnough);
                SwitchToThread();
                secondEnded = true;
            });
        });
        // Repeated, because the other thread may not have begun to wait when the time is first
        // moved on.
        while (!overtook.wait(1))
            clock.advance(OperationLock::kPatience);
    });

    // The first delivery has returned by now, but the callback that overtook it still runs. The
    // removal must wait for that one too.
    firstEnded.set();
    registry.clients.remove(kDevice, 1);
    EXPECT_TRUE(secondEnded);
}

} // namespace
} // namespace tavdex::test
