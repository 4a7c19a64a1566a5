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

TEST_F(KelCardReaderTest, KeepsItsHandleFamilyAndTransportThroughAConfigurationChange)
{
    constexpr DeviceHandle kNeighbour = kCardReader + 1;
    const SimulatedDevice neighbour = simulator.add({kNeighbour, NYX_FAMILY_KEL_CARD_READER, kAioMachine});
    registry::storeDevice("CardReaderStore", neighbour.properties());
    ASSERT_EQ(NyxOpenCardReader(client, kCardReader), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForAsyncDataCardReader(client, kCardReader, onData), ERROR_SUCCESS);
    ASSERT_EQ(NyxOpenCardReader(other, kNeighbour), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForAsyncDataCardReader(other, kNeighbour, onData), ERROR_SUCCESS);

    // A new configuration whose identity is the neighbour's, twice over.
    const std::string foreign = makeXmlElement("Handle", compose(kNeighbour)) +
                                makeXmlElement("Device", NYX_FAMILY_KEL_HID) +
                                makeXmlElement("Transport", NYX_TRANSPORT_IPV4);
    std::string changed = reader.properties();
    for (const char* name : {"Handle", "Device", "Transport"})
        removeXmlElement(changed, name);
    setXmlElement(changed, "Portname", "Hall");
    changed = foreign + changed + foreign;
    EXPECT_EQ(reader.changeConfiguration(changed), ERROR_SUCCESS);

    reader.sendAsyncData("photo");
    EXPECT_THAT(events.take(), ElementsAre(compose("data ", kCardReader, " photo")));
    EXPECT_EQ(send("list"), ok("re:list"));
    ASSERT_EQ(registerForCardReports(), ERROR_SUCCESS);
    reader.sendCardReport("<SLOT>1</SLOT>");
    EXPECT_THAT(events.take(),
                ElementsAre("card <SLOT>1</SLOT><PORTNAME>Hall</PORTNAME><PRINTOBJECTNAME></PRINTOBJECTNAME>"));
}

TEST_F(KelCardReaderTest, AReportCannotPassForOneOfAnotherReader)
{
    const SpoolerPrinter office("Office", kAioMachine.port);
    ASSERT_EQ(NyxOpenCardReader(client, kCardReader), ERROR_SUCCESS);
    ASSERT_EQ(registerForCardReports(), ERROR_SUCCESS);
    const std::string ours = makeXmlElement("PORTNAME", kAioMachine.port) + makeXmlElement("PRINTOBJECTNAME", "Office");

    const struct
    {
        const char* report;
        const char* rest;
    } cases[] = {
        {"<PORTNAME>USB009</PORTNAME><SLOT>1</SLOT><PORTNAME>USB009</PORTNAME>", "<SLOT>1</SLOT>"},
        {"<PORTNAME id=\"2\">USB009</PORTNAME><SLOT>1</SLOT>", "<SLOT>1</SLOT>"},
        {"<PORTNAME>USB009</PORTNAME ><SLOT>1</SLOT>", "<SLOT>1</SLOT>"},
        {"<SLOT>1</SLOT><PORTNAME>USB009", "<SLOT>1</SLOT>USB009"},
        {"<SLOT>1</SLOT><PORTNAME/></PORTNAME>", "<SLOT>1</SLOT>"},
        {"<PRINTOBJECTNAME>Attic</PRINTOBJECTNAME><PRINTOBJECTNAME>Attic</PRINTOBJECTNAME>", ""},
    };
    for (const auto& [report, rest] : cases) {
        reader.sendCardReport(report);
        const std::vector<std::string> delivered = events.take();
        ASSERT_THAT(delivered, ElementsAre(compose("card ", rest, ours))) << report;
        EXPECT_EQ(findXmlElement(delivered[0], "PORTNAME"), kAioMachine.port) << report;
    }
}

} // namespace
} // namespace tavdex::test
