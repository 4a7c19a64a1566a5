#include "families/escscanner/EscCmdScannerStates.h"
#include "support/DirectFixture.h"

#include <future>

namespace tavdex::test {
namespace {

/// The test plays a transport's thread that was held up between seeing the state and acting on it.
class EscCmdScannerLateEventTest : public DirectFixture
{
protected:
    void SetUp() override
    {
        DirectFixture::SetUp();
        device.ignore("startJobScanner", kAlways);
        device.ignore("HScanAbort", kAlways);
        scanner = std::make_shared<EscCmdScanner>();
        scanner->setProperties(device.properties());
        ASSERT_EQ(scanner->doOpen(), ERROR_SUCCESS);
        ASSERT_EQ(scanner->startJob(client, ""), ERROR_SUCCESS);
        seen = scanner->getStay();
    }

    void TearDown() override
    {
        scanner->doClose();
        DirectFixture::TearDown();
    }

    void endScanLate()
    {
        Data record(esc::endOfScanRecord());
        seen.state->doAccept(*scanner, seen, record);
        seen.state->doOnConnectionLost(*scanner, seen);
    }

    SimulatedDevice device = simulator[kEscScanner];
    std::shared_ptr<EscCmdScanner> scanner;
    EscCmdScanner::Stay seen;
};

TEST_F(EscCmdScannerLateEventTest, ChangesNothingOnceTheJobIsOver)
{
    scanner->cancelJob(client);
    scanner->endJob(client);
    endScanLate();
    EXPECT_EQ(&scanner->getState(), &EscCmdScannerOpen::instance);

    scanner->startJob(client, "");
    endScanLate();
    EXPECT_EQ(&scanner->getState(), &EscCmdScannerScanning::instance);

    scanner->doClose();
    endScanLate();
    EXPECT_EQ(&scanner->getState(), &EscCmdScannerClosed::instance);
}

TEST_F(EscCmdScannerLateEventTest, DoesNotWaitForACloseThatWaitsForIt)
{
    device.hold("close bidi");
    auto close = std::async(std::launch::async, [&] { return scanner->doClose(); });
    ASSERT_TRUE(device.waitFor("close bidi"));
    {
        FakeClock clock;
        endScanLate();
        EXPECT_THAT(clock.pauses.take(), testing::IsEmpty());
    }
    device.release();

    EXPECT_EQ(close.get(), ERROR_SUCCESS);
    EXPECT_EQ(&scanner->getState(), &EscCmdScannerClosed::instance);
}

} // namespace
} // namespace tavdex::test
