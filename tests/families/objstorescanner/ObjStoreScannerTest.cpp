#include "support/DirectFixture.h"

namespace tavdex::test {
namespace {

using ObjStoreScannerPollingTest = FakeClockFixture;

TEST_F(ObjStoreScannerPollingTest, GivesUpOnADataConnectionThatNeverListens)
{
    ASSERT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_SUCCESS);
    const auto getHostInfo = [] { return getString(NyxGetJobStringScanner, kObjStoreScanner, NYX_PROPERTY_HOST_INFO); };

    simulator[kObjStoreScanner].ignore("getTcpConnectedStatus", 10);
    EXPECT_EQ(getHostInfo(), failed(ERROR_TIMEOUT));
    EXPECT_EQ(clock.pauses.take(), Lines(10, "sleep 100"));

    EXPECT_EQ(getHostInfo().status, ERROR_SUCCESS);
    EXPECT_EQ(clock.pauses.take(), Lines(1, "sleep 100"));
}

} // namespace
} // namespace tavdex::test
