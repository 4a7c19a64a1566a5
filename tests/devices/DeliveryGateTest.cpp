#include "devices/DeliveryGate.h"
#include "foundation/Background.h"
#include "foundation/sync/Event.h"
#include "support/WatchedClock.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

using testing::ElementsAre;

/// One gate inside another, as a printer's alerts pass the gate of all printers and then that of their own.
struct NestedGates
{
    void deliver(Journal& steps, const std::string& name, Event* until = nullptr)
    {
        const DeliveryGate::Delivery all(outer);
        const DeliveryGate::Delivery own(inner, 0, all);
        steps.add(name);
        if (until)
            until->wait(kLongEnough);
    }

    DeliveryGate outer;
    DeliveryGate inner;
};

TEST(DeliveryGate, AnEventThatOvertookAtTheOuterGateWaitsOutNoSecondPatienceInside)
{
    WatchedClock clock;
    NestedGates gates;
    Journal steps;
    Event released(true, false);

    Background ahead([&] { gates.deliver(steps, "ahead", &released); });
    ASSERT_TRUE(steps.waitFor("ahead"));
    Background next([&] { gates.deliver(steps, "next"); });
    ASSERT_TRUE(clock.sleeps.waitFor("wait 10000"));

    // One patience, and the callback that blocks is overtaken at both gates.
    clock.advance(OperationLock::kPatience);
    EXPECT_TRUE(steps.waitFor("next"));
    released.set();
    EXPECT_EQ(next.join(), ERROR_SUCCESS);
    EXPECT_EQ(ahead.join(), ERROR_SUCCESS);
    EXPECT_THAT(clock.sleeps.take(), ElementsAre("wait 10000"));
}

} // namespace
} // namespace tavdex::test
