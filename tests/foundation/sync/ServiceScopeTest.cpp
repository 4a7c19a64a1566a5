#include "foundation/Background.h"
#include "foundation/sync/ServiceScope.h"
#include "support/Journal.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

TEST(ServiceScopeTest, IsAdmittedOnlyWhileTheServicesAreOpen)
{
    for (int round = 0; round < 2; ++round) {
        const ServiceScope early;
        EXPECT_FALSE(early);
        ServiceScope::open();
        EXPECT_TRUE(ServiceScope());
        ServiceScope::closeAndWait();
    }
}

TEST(ServiceScopeTest, ClosingRefusesNewScopesAndWaitsForEveryAdmittedOne)
{
    ServiceScope::open();
    std::optional<ServiceScope> scopes[2];
    for (auto& scope : scopes)
        scope.emplace();

    Event closed(true, false);
    Background closer([&] {
        ServiceScope::closeAndWait();
        closed.set();
    });
    while (ServiceScope())
        SwitchToThread();

    for (auto& scope : scopes) {
        EXPECT_FALSE(closed.wait(20));
        scope.reset();
    }
    EXPECT_TRUE(closed.wait(kLongEnough));
}

} // namespace
} // namespace tavdex::test
