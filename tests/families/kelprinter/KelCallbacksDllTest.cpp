// Notification callbacks that call back into their printer.

#include "families/printer/PrinterFixture.h"

namespace tavdex::test {
namespace {

class KelCallbacksTest : public PrinterFixture<LibraryFixture, kAioPrinter>
{
protected:
    /// Runs `action` inside the first notification of that name.
    void once(const std::string& name, const std::function<void()>& action)
    {
        reached = false;
        inCallback = [=, this](const std::string& line) {
            if (nameOf(line) == name && !std::exchange(reached, true))
                action();
        };
    }

    /// Two jobs that between them publish everything. The callback decides what their steps answer.
    void publishEverything()
    {
        printer.fail("write 6", ERROR_OUT_OF_PAPER);
        for (const bool canceled : {false, true}) {
            startJob();
            write("failed");
            write(kEndOfJob);
            if (canceled) {
                cancelJob();
                write("dropped");
            }
            endJob();
        }
    }

    bool reached = false;
};

class KelReentryTest : public KelCallbacksTest, public testing::WithParamInterface<const char*>
{};

TEST_P(KelReentryTest, LeavesThePrinterInGoodOrder)
{
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"close", [] { close(); }},
        {"close and open", [] { close(), NyxOpenPrinter(client, handle); }},
        {"hand over", [] { NyxOpenPrinter(other, handle), close(); }},
        {"start", [] { startJob(); }},
        {"write", [] { write(kEndOfJob); }},
        {"cancel and write", [] { cancelJob(), write(kEndOfJob); }},
        {"end", [] { endJob(); }},
        {"end and start", [] { endJob(), startJob(); }},
        {"end by force", [] { NyxSetStringPrinter(other, handle, NYX_PROPERTY_CANCEL_PREVIOUS_JOBS, "1"); }},
        {"exchange and register",
         [] {
             exchange(kPing);
             NyxRegisterForAlertsPrinter(client, handle, 0x400, onAlert);
             NyxUnregisterForAlertsPrinter(client, handle);
             NyxUnregisterForNotificationsPrinter(client, handle);
         }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        once(GetParam(), action);
        publishEverything();
        EXPECT_TRUE(reached);
        inCallback = nullptr;
        // For a job that the callback began.
        endJob();

        const Lines seen = printer.take();
        EXPECT_EQ(std::ranges::count(seen, "aioLock"), std::ranges::count(seen, "aioUnlock"));
        ASSERT_EQ(NyxOpenPrinter(other, handle), ERROR_SUCCESS);
        expectNextJobPrintsWhole(other);

        for (const ClientId id : {client, other, other})
            close(id);
        ASSERT_EQ(simulator.openConnections(), 0);
        EXPECT_EQ(printer.connection("print").holders + printer.connection("bidi").holders, 0);
        open();
    }
}

INSTANTIATE_TEST_SUITE_P(, KelReentryTest,
                         testing::Values("starting", "printing", "data", "error", "ending", "canceled", "printed",
                                         "idle"),
                         [](const auto& test) { return test.param; });

TEST_F(KelCallbacksTest, AnAlertCallbackThatCutsAJobShortDoesNotHoldUpTheAcknowledgment)
{
    ASSERT_EQ(NyxRegisterForAlertsPrinter(client, handle, 0x80000, onAlert), ERROR_SUCCESS);
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    ASSERT_EQ(write("half a page"), ERROR_SUCCESS);
    inCallback = [](const std::string& line) {
        if (line.starts_with("alert")) {
            EXPECT_EQ(endJob(), ERROR_SUCCESS);
        }
    };
    printer.send(npa::panelAlert("cancel key"));
    EXPECT_EQ(std::ranges::count(printer.take(), "nulls"), 1);
}

TEST_F(KelCallbacksTest, ACloseAtTheTrueEndFinishesTheJobFirst)
{
    once("printed", [&] {
        printer.take();
        EXPECT_EQ(write("too late"), ERROR_INVALID_FUNCTION);
        EXPECT_EQ(close(), ERROR_SUCCESS);
        EXPECT_THAT(printer.take(), ElementsAre("aioUnlock", "close print", "close bidi"));
    });
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), IsEmpty());
    EXPECT_EQ(told(), "starting printing ending printed idle");
}

TEST_F(KelCallbacksTest, TheLastCloseAtTheTrueEndOfAnotherClientsJobUnlocksOnce)
{
    once("printed", [&] {
        printer.take();
        EXPECT_EQ(close(), ERROR_SUCCESS);
        EXPECT_THAT(printer.take(), ElementsAre("aioUnlock", "close print", "close bidi"));
    });
    ASSERT_EQ(startJob(other), ERROR_SUCCESS);
    EXPECT_EQ(endJob(other), ERROR_SUCCESS);
    EXPECT_THAT(printer.take(), IsEmpty());
    EXPECT_EQ(told(), "starting printing ending printed");
}

TEST_F(KelCallbacksTest, AJobThatTheLastCloseAbandonsBeforeItsEndIsNotReportedAsPrinted)
{
    // The job's owner has no open of its own, so another client's close is the printer's last.
    const auto closeIt = [] { EXPECT_EQ(close(), ERROR_SUCCESS); };
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "closed as the end begins" : "closed before the end");
        if (atTheEnd)
            once("ending", closeIt);
        ASSERT_EQ(startJob(other), ERROR_SUCCESS);
        ASSERT_EQ(write(kEndOfJob, other), ERROR_SUCCESS);
        if (!atTheEnd)
            closeIt();
        EXPECT_NE(endJob(other), ERROR_SUCCESS);
        EXPECT_EQ(reached, atTheEnd);

        const std::vector<PrintJob> jobs = printer.takeJobs();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_FALSE(jobs[0].ended);
        inCallback = nullptr;
        open();
    }
}

TEST_F(KelCallbacksTest, AClientThatEndsTheJobAtEveryNotificationEndsItOnce)
{
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    inCallback = [](const std::string&) { endJob(); };
    EXPECT_EQ(write(kEndOfJob), ERROR_SUCCESS);
    EXPECT_EQ(told(), "starting printing data ending printed idle");
    EXPECT_THAT(printer.take(), Contains("endJob JobId=1").Times(1));
}

TEST_F(KelCallbacksTest, ABlockOfACanceledJobStaysOutOfTheNext)
{
    once("canceled", [] {
        EXPECT_EQ(endJob(), ERROR_SUCCESS);
        EXPECT_EQ(startJob(), ERROR_SUCCESS);
    });
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_EQ(cancelJob(), ERROR_SUCCESS);
    EXPECT_EQ(write("stale"), ERROR_SUCCESS);
    EXPECT_EQ(write(kEndOfJob), ERROR_SUCCESS);
    EXPECT_EQ(endJob(), ERROR_SUCCESS);
    EXPECT_EQ(printer.takeJobs().at(1).data, kEndOfJob);
}

TEST_F(KelCallbacksTest, AClientThatAnotherUnregistersIsNotCalled)
{
    ASSERT_EQ(NyxRegisterForNotificationsPrinter(other, handle, NYX_CATEGORY_HID, onNotification), ERROR_SUCCESS);
    once("printing", [] { EXPECT_EQ(NyxUnregisterForNotificationsPrinter(other, handle), ERROR_SUCCESS); });
    ASSERT_EQ(startJob(), ERROR_SUCCESS);
    EXPECT_EQ(told(), "starting notification 101 1 4 to other printing");
    EXPECT_EQ(NyxUnregisterForNotificationsPrinter(other, handle), ERROR_INVALID_FUNCTION);
}

} // namespace
} // namespace tavdex::test
