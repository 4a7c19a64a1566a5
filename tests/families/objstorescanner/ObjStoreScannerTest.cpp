#include "devices/sessions/SessionTable.h"
#include "support/DirectFixture.h"

namespace tavdex::test {
namespace {

class ObjStoreScannerPollingTest : public FakeClockFixture
{
protected:
    ObjStoreScannerPollingTest() { clock.letWaitsRunOut(); }
};

TEST_F(ObjStoreScannerPollingTest, GivesUpOnADataConnectionThatNeverListens)
{
    ASSERT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_SUCCESS);
    const auto getHostInfo = [] { return getString(NyxGetJobStringScanner, kObjStoreScanner, NYX_PROPERTY_HOST_INFO); };

    simulator[kObjStoreScanner].ignore("getTcpConnectedStatus", 10);
    EXPECT_EQ(getHostInfo(), failed(ERROR_TIMEOUT));
    EXPECT_EQ(clock.pauses.take(), Lines(10, "wait 100"));

    EXPECT_EQ(getHostInfo().status, ERROR_SUCCESS);
    EXPECT_EQ(clock.pauses.take(), Lines(1, "wait 100"));
}

using ObjStoreScannerSearchTest = DirectFixture;

TEST_F(ObjStoreScannerSearchTest, TheSearchAfterAFailedOpenIsNotToldThePassword)
{
    // Another user keeps the device, and what it has learned, beyond the close.
    const auto session = SessionTable<ScannerSession>::getInstance().acquire(kObjStoreScanner);
    ASSERT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_SUCCESS);
    exchange(NyxExchangeDataScanner, kObjStoreScanner,
             "<Profile version='1'><Data>x</Data><Username>ann</Username><Password>hunter2</Password></Profile>");
    ASSERT_EQ(NyxCloseScanner(client, kObjStoreScanner), ERROR_SUCCESS);

    simulator[kObjStoreScanner].fail("open scanBidi", ERROR_TIMEOUT);
    EXPECT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_SUCCESS);
    const std::string told = simulator.network().last("discoverSpecific").bytes;
    EXPECT_THAT(told, testing::HasSubstr(">ann<"));
    EXPECT_THAT(told, testing::Not(testing::HasSubstr("hunter2")));
}

} // namespace
} // namespace tavdex::test
