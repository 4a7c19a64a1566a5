#include "devices/sessions/SessionTable.h"
#include "families/cardreader/CardReports.h"
#include "support/DirectFixture.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

using KelCardReaderHostTest = DirectFixture;

TEST_F(KelCardReaderHostTest, AClosedReaderReportsForAsLongAsTheHostIsRegistered)
{
    const SimulatedDevice reader = simulator[kCardReader];
    const auto session = SessionTable<CardReaderSession>::getInstance().acquire(kCardReader);
    ASSERT_EQ(registerForCardReports(), ERROR_SUCCESS);

    EXPECT_EQ(session->registerHost(), ERROR_SUCCESS);
    EXPECT_EQ(session->registerHost(), ERROR_SUCCESS);
    EXPECT_EQ(session->unregisterHost(), ERROR_SUCCESS);
    EXPECT_EQ(reader.connection("report").holders, 1);
    reader.sendCardReport("first");
    EXPECT_EQ(exchange(NyxExchangeBidiCardReader, kCardReader, "list"), failed(ERROR_INVALID_FUNCTION));

    EXPECT_EQ(session->unregisterHost(), ERROR_SUCCESS);
    reader.sendCardReport("second");
    EXPECT_THAT(events.take(), ElementsAre(StartsWith("card first")));
    EXPECT_THAT(reader.take(), ElementsAre("registerHostVisitor", "registerHostVisitor"));
}

} // namespace
} // namespace tavdex::test
