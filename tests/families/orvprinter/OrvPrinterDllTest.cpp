#include "families/printer/PrinterFixture.h"
#include "foundation/text/Properties.h"

#include <future>

namespace tavdex::test {
namespace {

using testing::HasSubstr;

using NpaLaserTest = PrinterFixture<LibraryFixture, kNpaLaser>;
using PlainLaserTest = PrinterFixture<LibraryFixture, kPlainLaser>;

const std::string kNames = "HostName=pc JobName=letter UserName=user QueueName=Queue";
constexpr char kWrap[] = "setNpaWrapModeVisitor 01000000";

TEST_F(NpaLaserTest, LearnsAtItsFirstOpenWhatThePrinterCanDo)
{
    ASSERT_EQ(close(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre("close bidi"));
    EXPECT_EQ(state(), 1);

    for (const ClientId id : {client, other})
        ASSERT_EQ(NyxOpenPrinter(id, handle), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre("open bidi", "getNpaModeVisitor", "startNpaMode", "dcSummary",
                                            "setMaxPacketSizeVisitor MaxWritePacketSize=4096"));
    EXPECT_EQ(state(), 3);
    EXPECT_EQ(exchange(kPing), ok(kPing));
    EXPECT_THAT(printer.last("raw").properties,
                HasSubstr("<MaxWritePacketSize>4096</MaxWritePacketSize><NpaRevisionLevel>010203</NpaRevisionLevel>"));
    EXPECT_EQ(getCache(handle), failed(ERROR_INVALID_FUNCTION));
}

TEST_F(NpaLaserTest, OpensWithoutASummaryButNotWithoutAMode)
{
    ASSERT_EQ(close(), ERROR_SUCCESS);
    printer.fail("getNpaModeVisitor", ERROR_GEN_FAILURE, 2);
    EXPECT_EQ(NyxOpenPrinter(client, handle), ERROR_GEN_FAILURE);
    EXPECT_EQ(simulator.openConnections(), 0);

    printer.answer("getNpaModeVisitor", bytesOf({0}));
    printer.answer("dcSummary", "garbage");
    ASSERT_EQ(NyxOpenPrinter(client, handle), ERROR_SUCCESS);
    EXPECT_EQ(printer.take().back(), "dcSummary");
    expectNextJobPrintsWhole();
}

TEST_F(NpaLaserTest, PrintsAWholeJob)
{
    expectNextJobPrintsWhole();
    EXPECT_THAT(printer.take(),
                ElementsAre("open print", kWrap, "startNpaMode",
                            "jobHeaderVisitor " + kNames +
                                " QueueNumber= SpoolerJobId=7 NpaSupported=1 TrueEndOfJob=0 ProtocolFamily=",
                            "startJob", "namePrintJob JobId=1 Key" + kNames + " AccountNumber=", "write 65536",
                            "write 34472", "endJobVisitor", "endJob JobId=1", "startNpaMode", kWrap, "startNpaMode",
                            "close print"));
    EXPECT_EQ(told(), "");
}

TEST_F(PlainLaserTest, PrintsAWholeJobWithoutAnyExchange)
{
    ASSERT_EQ(NyxSetLongPrinter(client, handle, NYX_PROPERTY_TRUE_END_OF_JOB, 1), ERROR_SUCCESS);
    ASSERT_EQ(NyxSetStringPrinter(client, handle, property::QueueNumber, "2"), ERROR_SUCCESS);
    expectNextJobPrintsWhole();
    EXPECT_EQ(exchange(kPing), failed(ERROR_INVALID_FUNCTION));
    EXPECT_THAT(printer.take(),
                ElementsAre("open print", "setNonNpaPrinterVisitor 00000000",
                            "jobHeaderVisitor " + kNames +
                                " QueueNumber=2 SpoolerJobId=7 NpaSupported=0 TrueEndOfJob=1 ProtocolFamily=",
                            "write 65536", "write 34472", "endJobVisitor", "close print"));
}

TEST_F(NpaLaserTest, NamesEachJobWithTheAccountOfItsFirstBlock)
{
    const std::string header = "@PJL\n@PJL LJOBINFO ACCOUNTNUMBER = \"4711\"\n";
    const auto accountOf = [&](const Lines& blocks) {
        EXPECT_EQ(startJob(), ERROR_SUCCESS);
        for (const std::string& block : blocks)
            EXPECT_EQ(write(block), ERROR_SUCCESS);
        EXPECT_EQ(endJob(), ERROR_SUCCESS);
        return PropertyAccessor::findString(printer.last("namePrintJob").bytes, property::AccountNumber);
    };

    EXPECT_EQ(accountOf({header}), "4711");
    EXPECT_EQ(accountOf({"first", header}), "");
    configure("Settings", "JobAccountMarker", 3);
    EXPECT_EQ(accountOf({header}), "");
}

TEST_F(NpaLaserTest, AJobsNameArrivesInUtf8AndCannotPoseAsItsUser)
{
    const wchar_t* name = L"\u65E5 <b></JobName><UserName>a</UserName><UserName>b</UserName>";
    ASSERT_EQ(NyxStartJobPrinterW(client, handle, 7, L"Queue", L"pc", name, L"user"), ERROR_SUCCESS);
    ASSERT_EQ(write("page"), ERROR_SUCCESS);
    for (const char* record : {"jobHeaderVisitor", "namePrintJob"}) {
        const std::string text = printer.last(record).bytes;
        EXPECT_EQ(findXmlElement(text, "UserName"), "user");
        EXPECT_THAT(std::string(findXmlElement(text, "JobName").value()), StartsWith("\xE6\x97\xA5 <b>_/JobName>"));
    }
}

TEST_F(NpaLaserTest, NoTextOfAJobCutsAPieceOutOfAnother)
{
    // Each holds what the element code takes for a tag of a property set after it, though no reader would.
    ASSERT_EQ(NyxStartJobPrinterW(client, handle, 7, L"Q<QueueNumber/<AccountNumber/", L"pc<JobName/x",
                                  L"a</UserName\t>b", L"u<QueueName\nq"),
              ERROR_SUCCESS);
    ASSERT_EQ(write("page"), ERROR_SUCCESS);

    struct Expected
    {
        const char* record;
        const char* name;
        std::string_view value;
    };
    const Expected texts[] = {
        {"jobHeaderVisitor", "HostName", "pc_JobName/x"},
        {"jobHeaderVisitor", "JobName", "a_/UserName\t>b"},
        {"jobHeaderVisitor", "UserName", "u_QueueName\nq"},
        {"jobHeaderVisitor", "QueueName", "Q_QueueNumber/_AccountNumber/"},
        {"jobHeaderVisitor", "QueueNumber", ""},
        {"namePrintJob", "KeyHostName", "pc_JobName/x"},
        {"namePrintJob", "JobName", "a_/UserName\t>b"},
        {"namePrintJob", "UserName", "u_QueueName\nq"},
        {"namePrintJob", "QueueName", "Q_QueueNumber/_AccountNumber/"},
        {"namePrintJob", "AccountNumber", ""},
    };
    for (const auto& [record, name, value] : texts) {
        const std::string text = printer.last(record).bytes;
        EXPECT_EQ(findXmlElement(text, name), value) << name << " in " << text;
    }
}

TEST_F(NpaLaserTest, StaysOpenWhenAJobCannotStartOrEnd)
{
    printer.reject("startJob");
    EXPECT_EQ(startJob(), ERROR_BAD_COMMAND);
    printer.ignore("startJob");
    EXPECT_EQ(startJob(), ERROR_TIMEOUT);
    EXPECT_FALSE(printer.connection("print").open);

    // A failed header is no reason, and a reply without an id means 1.
    printer.fail("jobHeaderVisitor", ERROR_GEN_FAILURE);
    printer.answer("startJob", "");
    printer.ignore("endJob JobId=1");
    EXPECT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_EQ(endJob(), ERROR_TIMEOUT);
    expectNextJobPrintsWhole();
}

TEST_F(NpaLaserTest, ComesBackOpenForExchangesFromASequenceThatThrows)
{
    // Open, with nothing of the broken job left: exchanges go through, and the next job starts.
    const auto expectOpenAndStartTheNextJob = [&] {
        EXPECT_FALSE(printer.connection("print").open);
        EXPECT_EQ(exchange(kPing), ok(kPing));
        EXPECT_EQ(startJob(), ERROR_SUCCESS);
    };

    printer.raise("jobHeaderVisitor", ERROR_GEN_FAILURE);
    EXPECT_EQ(startJob(), ERROR_GEN_FAILURE);
    expectOpenAndStartTheNextJob();

    printer.raise("endJobVisitor", ERROR_GEN_FAILURE);
    EXPECT_EQ(endJob(), ERROR_GEN_FAILURE);
    expectOpenAndStartTheNextJob();
    EXPECT_EQ(endJob(), ERROR_SUCCESS);
    expectNextJobPrintsWhole();
}

TEST_F(NpaLaserTest, RecoversFromAFailedWriteAndPrintsOnAfterACancel)
{
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    printer.fail("write", ERROR_OUT_OF_PAPER);
    EXPECT_EQ(write("one"), ERROR_OUT_OF_PAPER);
    EXPECT_EQ(exchange(kPing), ok(kPing));
    EXPECT_EQ(write("one"), ERROR_SUCCESS);
    EXPECT_EQ(cancelJob(), ERROR_SUCCESS);
    EXPECT_EQ(write("two"), ERROR_SUCCESS);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);

    EXPECT_EQ(printer.takeJobs().at(0).data, "onetwo");
    EXPECT_EQ(told(), "error");
    expectNextJobPrintsWhole();
}

TEST_F(NpaLaserTest, SwallowsTheRestOfAJobThatLostItsPrinterOrWasCanceledInError)
{
    for (const Status failure : {ERROR_DEVICE_NOT_CONNECTED, ERROR_OUT_OF_PAPER}) {
        ASSERT_EQ(startJob(), ERROR_SUCCESS);
        EXPECT_EQ(write("one"), ERROR_SUCCESS);
        printer.fail("write", failure);
        EXPECT_EQ(write("two"), failure);
        if (failure == ERROR_OUT_OF_PAPER)
            cancelJob();

        std::uint32_t written = 0;
        EXPECT_EQ(NyxWritePrinter(client, handle, asBytes("three").data(), 5, &written),
                  failure == ERROR_OUT_OF_PAPER ? ERROR_INVALID_FUNCTION : ERROR_SUCCESS);
        EXPECT_EQ(written, 5);
        EXPECT_EQ(exchange(kPing), failed(ERROR_INVALID_FUNCTION));
        EXPECT_EQ(endJob(), ERROR_SUCCESS);
        EXPECT_EQ(printer.takeJobs().at(0).data, "one");
        expectNextJobPrintsWhole();
    }
}

TEST_F(NpaLaserTest, SurvivesACallbackThatClosesItAtAnError)
{
    inCallback = [](const std::string&) { EXPECT_EQ(close(), ERROR_SUCCESS); };
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    printer.fail("write", ERROR_OUT_OF_PAPER);
    EXPECT_EQ(write("one"), ERROR_OUT_OF_PAPER);
    EXPECT_TRUE(printer.takeJobs().at(0).ended);
    EXPECT_EQ(simulator.openConnections(), 0);

    open();
    expectNextJobPrintsWhole();
}

TEST_F(NpaLaserTest, LeavesTheTransportNothingAfterTheLastCloseDuringAJob)
{
    ASSERT_EQ(startJob(other), ERROR_SUCCESS);
    printer.take();
    EXPECT_EQ(close(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre("close print", "close bidi"));
    EXPECT_EQ(printer.connection("print").holders + printer.connection("bidi").holders, 0);
}

TEST_F(NpaLaserTest, PassesOnAlertsAndItsTransportsNotifications)
{
    ASSERT_EQ(NyxRegisterForAlertsPrinter(client, handle, 0x400, onAlert), ERROR_SUCCESS);
    printer.send(npa::extensionAlert(1));
    printer.sendNotification(9, 42, "toner");
    EXPECT_THAT(events.take(), ElementsAre("alert 20001 a5000450f00301", "notification 20001 9 42 toner"));

    printer.take();
    EXPECT_EQ(NyxUnregisterForAlertsPrinter(client, handle), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), ElementsAre("startNpaMode", "setAlertMask NewAlertMask=0 CurrentAlertMask=1024"));
}

TEST_F(NpaLaserTest, TheLastCloseWaitsForTheCallbacksUnderWayAndEndsTheRegistrations)
{
    const std::string alert = npa::extensionAlert(1);
    const auto closeDuring = [&](const std::function<Status()>& send, const std::string& line) {
        ASSERT_EQ(NyxRegisterForAlertsPrinter(client, handle, 0x400, onAlert), ERROR_SUCCESS);
        ASSERT_EQ(NyxRegisterForNotificationsPrinter(client, handle, NYX_CATEGORY_PRINTER, onNotification), 0);
        // A change of a property keeps the printer alive across the close, as a transport's thread may.
        printer.hold("setProperty");
        auto setting = std::async(std::launch::async,
                                  [] { return NyxSetLongPrinter(client, handle, NYX_PROPERTY_TRUE_END_OF_JOB, 1); });
        ASSERT_TRUE(printer.waitFor("setProperty"));
        // The close has done its work on the device by then, and only the wait for this callback is left: a call that
        // needs the printer gives way at once.
        inCallback = [&](const std::string&) {
            EXPECT_TRUE(printer.waitFor("close bidi"));
            EXPECT_EQ(exchange(kPing).status, ERROR_POSSIBLE_DEADLOCK);
            events.add("returned");
        };
        send();
        ASSERT_TRUE(events.waitFor(line));
        EXPECT_EQ(close(), ERROR_SUCCESS);
        events.add("closed");
        EXPECT_THAT(events.take(), ElementsAre(line, "returned", "closed"));
        printer.drain();
        inCallback = nullptr;

        // Reopened, the printer calls nobody who has not registered again.
        ASSERT_EQ(NyxOpenPrinter(client, handle), ERROR_SUCCESS);
        printer.send(alert);
        printer.sendNotification(9, 42, "toner");
        EXPECT_THAT(events.take(), IsEmpty());
        printer.release();
        EXPECT_EQ(setting.get(), ERROR_SUCCESS);
        printer.take();
    };

    closeDuring([&] { return printer.inBackground().send(alert); }, "alert 20001 " + show(alert));
    closeDuring([&] { return printer.inBackground().sendNotification(9, 42, "toner"); },
                "notification 20001 9 42 toner");
}

TEST_F(NpaLaserTest, OpensAnUnverifiedPrinterOnlyOnceDiscoveryHasSeenIt)
{
    ASSERT_EQ(close(), ERROR_SUCCESS);
    EXPECT_THAT(simulator.network().take(), Not(Contains(StartsWith("discoverSpecific"))));
    printer.take();
    const std::string properties = printer.properties();
    registry::storeDevice("PrinterStore", properties + "<Unverified>1</Unverified>");

    simulator.network().fail("discoverSpecific", ERROR_NOT_FOUND, kAlways);
    EXPECT_EQ(NyxOpenPrinter(client, handle), ERROR_INVALID_FUNCTION);
    EXPECT_THAT(printer.take(), IsEmpty());

    simulator.network().clearRules();
    printer.setProperties(properties + "<Unverified>0</Unverified>");
    EXPECT_EQ(NyxOpenPrinter(client, handle), ERROR_SUCCESS);
    EXPECT_THAT(registry::storedDevice("PrinterStore", handle).value(), Not(HasSubstr("Unverified")));
}

} // namespace
} // namespace tavdex::test
