// Sessions and their tables, around devices that only note what they are asked.

#include "devices/sessions/SessionTable.h"
#include "foundation/Background.h"
#include "support/FoundationFixture.h"
#include "support/Journal.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr DeviceHandle kStored = 7;
constexpr ClientId kAnn = 1;
constexpr ClientId kBob = 2;

Journal asked;
std::function<Status(const std::string& operation)> answer;

Status note(const char* operation)
{
    asked.add(operation);
    return answer ? answer(operation) : ERROR_SUCCESS;
}

struct NotingPrinter : Printer
{
    ~NotingPrinter() override { asked.add("deleted"); }
    Status doOpen() override { return note("open"); }
    Status doClose() override { return note("close"); }
    Status doStartJob(JobInfo&) override { return note("start"); }
    Status doPrint(Data&) override { return note("print"); }
    Status doEndJob() override { return note("end"); }
    Status doCancelPrint() override { return note("cancel"); }
    Status doGetCurrentState(std::uint32_t*) override { return note("state"); }
};

struct NotingScanner : Scanner
{
    Status doStartJob(ClientId, const char*) override { return note("start"); }
    Status doEndJob(ClientId) override { return note("end"); }
};

struct IdleCardReader : CardReader
{};

struct NotingFactory : DeviceFactory
{
    NotingFactory() : DeviceFactory("Noting", DeviceKind::Printer, true) {}

    std::unique_ptr<PrinterSession> doMakePrinter(const std::string& properties) override
    {
        return make<FamilySession<PrinterSession, NotingPrinter>>(properties);
    }

    std::unique_ptr<CardReaderSession> doMakeCardReader(const std::string& properties) override
    {
        return make<FamilySession<CardReaderSession, IdleCardReader>>(properties);
    }
};

class SessionTest : public FoundationFixture
{
protected:
    SessionTest()
    {
        new NotingFactory;
        registry::storeDevice("PrinterStore", kProperties);
    }

    ~SessionTest() override
    {
        DeviceFactories::destroyInstance();
        answer = nullptr;
        asked.take();
    }

    /// As the exports do it.
    Status open(ClientId client)
    {
        auto user = printers.acquire(kStored);
        const Status status = user->open(client);
        if (status == ERROR_SUCCESS)
            user.keep();
        return status;
    }

    Status close(ClientId client) { return printers.close(kStored, client); }
    std::shared_ptr<PrinterSession> printer() const { return printers.find(kStored); }

    static inline const std::string kProperties = "<Handle>7</Handle><Device>Noting</Device>";
    SessionTable<PrinterSession> printers;
    JobInfo job;
    Data block;
};

TEST_F(SessionTest, OpensAreCountedByClientAndTheDeviceLeavesWithTheLast)
{
    for (const ClientId client : {kAnn, kAnn, kBob})
        EXPECT_EQ(open(client), ERROR_SUCCESS);
    answer = [](const std::string&) { return ERROR_BUSY; };
    EXPECT_EQ(open(kBob), ERROR_BUSY);
    asked.take();

    for (const auto& [client, status] : {std::pair(kBob, ERROR_BUSY),
                                         {kBob, ERROR_INVALID_FUNCTION},
                                         {kAnn, ERROR_BUSY},
                                         {kAnn, ERROR_BUSY},
                                         {kAnn, ERROR_INVALID_HANDLE}})
        EXPECT_EQ(close(client), status);
    EXPECT_THAT(asked.take(), ElementsAre("close", "close", "close", "deleted"));
}

TEST_F(SessionTest, APrintJobBelongsToTheClientThatStartedIt)
{
    const auto session = printers.acquire(kStored);
    answer = [](const std::string&) { return ERROR_BUSY; };
    EXPECT_EQ(session->startJob(kBob, job), ERROR_BUSY);
    answer = [](const std::string& operation) { return operation == "end" ? ERROR_TIMEOUT : ERROR_SUCCESS; };
    EXPECT_EQ(session->startJob(kAnn, job), ERROR_SUCCESS);
    asked.take();

    EXPECT_EQ(session->startJob(kAnn, job), ERROR_ACCESS_DENIED);
    EXPECT_EQ(session->startJob(kBob, job), ERROR_ACCESS_DENIED);
    EXPECT_EQ(session->print(kBob, block), ERROR_ACCESS_DENIED);
    EXPECT_EQ(session->endJob(kBob, false), ERROR_ACCESS_DENIED);
    EXPECT_THAT(asked.take(), IsEmpty());

    EXPECT_EQ(session->print(kAnn, block), ERROR_SUCCESS);
    EXPECT_EQ(session->cancelPrint(kBob), ERROR_SUCCESS);
    EXPECT_EQ(session->endJob(kBob, true), ERROR_TIMEOUT);
    EXPECT_EQ(session->print(kAnn, block), ERROR_ACCESS_DENIED);
    EXPECT_EQ(session->startJob(kBob, job), ERROR_SUCCESS);
    EXPECT_THAT(asked.take(), ElementsAre("print", "cancel", "end", "start"));
}

TEST_F(SessionTest, OnlyTheOwnersLastCloseEndsItsJobAndThatFreesThePrinter)
{
    for (const ClientId client : {kAnn, kAnn, kBob, kBob, ClientId{0}})
        open(client);
    printer()->startJob(kAnn, job);
    asked.take();

    for (const ClientId client : {kAnn, kBob, ClientId{0}})
        close(client);
    EXPECT_THAT(asked.take(), ElementsAre("close", "close", "close"));
    close(kAnn);
    EXPECT_THAT(asked.take(), ElementsAre("cancel", "end", "close"));
    EXPECT_EQ(printer()->startJob(kBob, job), ERROR_SUCCESS);
    close(kBob);
}

TEST_F(SessionTest, OfTwoStartsAtOnceOneWins)
{
    const auto session = printers.acquire(kStored);
    std::optional<Background> rival;
    answer = [&](const std::string&) {
        if (!rival)
            rival.emplace([&] { asked.add("rival got ", session->startJob(kBob, job)); });
        return ERROR_SUCCESS;
    };

    EXPECT_EQ(session->startJob(kAnn, job), ERROR_SUCCESS);
    EXPECT_THAT(asked.take(2), ElementsAre("start", "rival got 5"));
}

TEST_F(SessionTest, AScanJobEndsOnlyForItsOwnerWhateverTheScannerAnswers)
{
    FamilySession<ScannerSession, NotingScanner> session;
    answer = [](const std::string& operation) { return operation == "end" ? ERROR_TIMEOUT : ERROR_SUCCESS; };

    EXPECT_EQ(session.startJob(kAnn, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(session.startJob(kBob, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(session.endJob(kBob), ERROR_ACCESS_DENIED);
    EXPECT_EQ(session.endJob(kAnn), ERROR_TIMEOUT);
    EXPECT_EQ(session.startJob(kBob, nullptr), ERROR_SUCCESS);
    EXPECT_THAT(asked.take(), ElementsAre("start", "end", "start"));
}

TEST_F(SessionTest, ADeviceOutlivesTheCloseOfAnotherThreadUntilItsCallReturns)
{
    open(kAnn);
    answer = [&](const std::string& operation) {
        if (operation == "state") {
            Background([&] { close(kAnn); }).join();
            asked.add(printers.contains(kStored) ? "still listed" : "gone from the table");
        }
        return ERROR_SUCCESS;
    };

    EXPECT_EQ(printer()->getCurrentState(nullptr), ERROR_SUCCESS);
    EXPECT_THAT(asked.take(), ElementsAre("open", "state", "close", "gone from the table", "deleted"));
}

TEST_F(SessionTest, OpensAndClosesThatRaceLeaveNoUserBehind)
{
    {
        const auto keepsItListed = printers.acquire(kStored);
        std::atomic<bool> done = false;
        Background closer([&] {
            for (std::vector<DeviceHandle> handles; !done; handles.clear()) {
                close(kAnn);
                EXPECT_EQ(printers.listHandles(handles), 1);
            }
        });
        for (int round = 0; round < 20'000; ++round) {
            open(kAnn);
            close(kAnn);
        }
        done = true;
    }
    EXPECT_FALSE(printers.contains(kStored));
}

TEST_F(SessionTest, AHandleThatCannotBeRestoredGetsTheStandIn)
{
    registry::storeDevice("PrinterStore", "<Handle>8</Handle><Device>noting</Device>");
    registry::storeDevice("PrinterStore", "<Handle>9</Handle>");
    for (const DeviceHandle handle : {8, 9, 10}) {
        const auto session = printers.acquire(handle);
        EXPECT_EQ(session->open(kAnn), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(printers.contains(handle));
    }

    // The family makes no scanners.
    registry::storeDevice("ScannerStore", kProperties);
    EXPECT_EQ(SessionTable<ScannerSession>().acquire(kStored)->open(kAnn), ERROR_INVALID_HANDLE);
}

TEST_F(SessionTest, OnlyACardReaderFollowsTheStoreWhileItIsInUse)
{
    SessionTable<CardReaderSession> readers;
    registry::storeDevice("CardReaderStore", kProperties);
    const auto reader = readers.acquire(kStored);
    const auto session = printers.acquire(kStored);

    const std::string moved = kProperties + "<Portname>new</Portname>";
    for (const char* store : {"PrinterStore", "CardReaderStore"})
        registry::storeDevice(store, moved);
    EXPECT_EQ(readers.acquire(kStored)->getProperties(), moved);
    EXPECT_EQ(printers.acquire(kStored)->getProperties(), kProperties);
}

TEST(JobInfoTest, AnAssignmentTakesAllButTheStartedFlag)
{
    JobInfo source(1, 2, L"queue", L"host", L"job", L"user", L"");
    source.setAccountNumber("AB12");
    source.setJobStarted(true);
    source.setJobComplete(true);
    source.setJobCanceled(true);

    JobInfo job;
    job = source;
    EXPECT_THAT((std::vector{job.getJobId(), job.getPrinterJobId()}), ElementsAre(1, 2));
    EXPECT_THAT((std::vector{job.getPrintObject(), job.getHostName(), job.getJobName(), job.getUserName(),
                             job.getAccountNumber()}),
                ElementsAre(L"queue", L"host", L"job", L"user", L"AB12"));
    EXPECT_TRUE(job.getJobComplete() && job.getJobCanceled() && !job.getJobStarted());
}

} // namespace
} // namespace tavdex::test
