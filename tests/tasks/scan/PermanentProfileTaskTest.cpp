#include "support/DirectFixture.h"
#include "tasks/scan/PermanentProfileTask.h"

namespace tavdex::test {
namespace {

class PermanentProfileTaskTest : public FakeClockFixture
{
protected:
    // The scanner's data connection is asked whether it listens, with pauses between.
    PermanentProfileTaskTest() { clock.letWaitsRunOut(); }

    void SetUp() override
    {
        FakeClockFixture::SetUp();
        ASSERT_EQ(NyxOpenScanner(client, kObjStoreScanner), ERROR_SUCCESS);
    }

    static Status setProfile()
    {
        return NyxSetStringScanner(client, kObjStoreScanner, NYX_PROPERTY_SET_SCAN_PROFILE, "");
    }

    SimulatedDevice scanner = simulator[kObjStoreScanner];
};

TEST_F(PermanentProfileTaskTest, AnswersTheScannersResult)
{
    const std::pair<std::string, Status> cases[] = {
        {"RESULT=0", 0},     {"OK RESULT=1\r\n", 0}, {"RESULT=2&X=1", 2}, {"RESULT:22\t7", 22},
        {"RESULT=\r\n5", 0}, {"RESULT", 0},          {"done", 0},         {std::string("\0RESULT=3", 9), 0},
    };
    for (const auto& [reply, status] : cases) {
        scanner.answer("post", reply);
        EXPECT_EQ(setProfile(), status) << reply;
    }

    scanner.fail("post", 404);
    EXPECT_EQ(setProfile(), 404);
}

TEST_F(PermanentProfileTaskTest, MakesAndStoresAHostIdAndDoesWithoutAnAddress)
{
    scanner.fail("getIpInfoVisitor", ERROR_TIMEOUT);
    ASSERT_EQ(setProfile(), ERROR_SUCCESS);

    std::uint8_t stored[6] = {};
    DWORD size = sizeof stored;
    ASSERT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, (kSharedKey + "Settings").c_str(), "UniqueId", RRF_RT_REG_BINARY,
                           nullptr, stored, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(scanner.last("post").bytes, "SCANTYPE=2&IPADDRESS=&TCPPORT=61120&HOST_ID=" + bytesToHex(stored));
}

TEST(PermanentProfilePortTest, FollowsFromTheLocalId)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"abcd", 61090}, {"QVab", 71068}, {"wz", 80000}, {"", 60000}, {"abcdef", 61191}, {"ab\xFF", 59990},
    };
    for (const auto& [localId, port] : cases)
        EXPECT_EQ(PermanentProfileTask::getPortNumber(localId), port) << localId;
}

} // namespace
} // namespace tavdex::test
