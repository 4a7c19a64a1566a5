#include "foundation/text/StringBuilder.h"
#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "tavdex/nyx.h"

#include <gmock/gmock.h>

#include <sstream>

namespace tavdex::test {
namespace {

// The first id of a process comes from the tick count. The argument is that count, and then the ids expected; the
// answer is 0, or the number of the first id that differs.
const ChildProcess::Role idTaker("idTaker", [](const std::string& argument) {
    std::istringstream numbers(argument);
    Milliseconds start = 0;
    numbers >> start;
    const FakeClock clock(start);

    int number = 0;
    for (ClientId expected = 0; numbers >> expected;) {
        ++number;
        ClientId id = 0;
        if (NyxGetClientId(&id) != ERROR_SUCCESS || id != expected)
            return number;
    }
    return 0;
});

TEST(ClientIdTest, RunsOnFromTheTickCountPastZeroAndTheIdsThatTheLibraryKeepsForItself)
{
    const struct
    {
        Milliseconds start;
        std::vector<ClientId> ids;
    } cases[] = {
        {0, {1, 2}},
        {0xFFFFFFFF, {0xFFFFFFFF, 1}},
        {0xDEADBEEE, {0xDEADBEEE, 0xDEADBEF0}},
        {0xAABBCCDD, {0xAABBCCDE, 0xAABBCCDF}},
    };
    for (const auto& [start, ids] : cases) {
        std::string argument = compose(start);
        for (const ClientId id : ids)
            argument += compose(' ', id);
        EXPECT_EQ(ChildProcess(idTaker, argument).wait(), 0) << argument;
    }
}

} // namespace
} // namespace tavdex::test
