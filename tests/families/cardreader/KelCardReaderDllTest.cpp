#include "families/cardreader/CardReports.h"
#include "support/LibraryFixture.h"
#include "support/SpoolerPrinter.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;

class KelCardReaderTest : public LibraryFixture
{
protected:
    static Output send(std::string_view request) { return exchange(NyxExchangeBidiCardReader, kCardReader, request); }

    SimulatedDevice reader = simulator[kCardReader];
};

TEST_F(KelCardReaderTest, ExchangesAndDeliversDataBetweenTheFirstOpenAndTheLastClose)
{
    reader.fail("open bidi", ERROR_BUSY);
    EXPECT_EQ(NyxOpenCardReader(client, kCardReader), ERROR_BUSY);
    reader.take();

    ASSERT_EQ(NyxOpenCardReader(client, kCardReader), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenCardReader(other, kCardReader), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForAsyncDataCardReader(client, kCardReader, onData), ERROR_SUCCESS);
    EXPECT_EQ(NyxCloseCardReader(other, kCardReader), ERROR_SUCCESS);
    EXPECT_EQ(send("list"), ok("re:list"));
    reader.sendAsyncData("photo");
    reader.fail("close bidi", ERROR_TIMEOUT);
    EXPECT_EQ(NyxCloseCardReader(client, kCardReader), ERROR_TIMEOUT);

    EXPECT_THAT(events.take(), ElementsAre(compose("data ", kCardReader, " photo")));
    EXPECT_THAT(reader.take(), ElementsAre("open bidi", "raw list", "close bidi"));
    EXPECT_EQ(reader.connection("bidi").holders + simulator.borrowed(), 0);
}

TEST_F(KelCardReaderTest, CompletesAReportWithItsPortAndThePrinterOnIt)
{
    const std::string port = kAioMachine.port;
    const SpoolerPrinter elsewhere("Attic", "LPT1:");
    const SpoolerPrinter office("Office", port + "_2");
    ASSERT_EQ(NyxOpenCardReader(client, kCardReader), ERROR_SUCCESS);
    ASSERT_EQ(registerForCardReports(), ERROR_SUCCESS);

    const struct
    {
        std::string portName;
        std::string printer;
    } cases[] = {{port, "Office"}, {toLower(port), ""}, {"", ""}};

    for (const auto& [portName, printer] : cases) {
        std::string properties = reader.properties();
        removeXmlElement(properties, "Portname");
        if (!portName.empty())
            setXmlElement(properties, "Portname", portName);
        EXPECT_EQ(reader.changeConfiguration(properties), ERROR_SUCCESS);

        reader.sendCardReport("<PORTNAME>stale</PORTNAME><SLOT>1</SLOT>");
        EXPECT_THAT(events.take(), ElementsAre("card <SLOT>1</SLOT>" + makeXmlElement("PORTNAME", portName) +
                                               makeXmlElement("PRINTOBJECTNAME", printer)));
    }
}

} // namespace
} // namespace tavdex::test
