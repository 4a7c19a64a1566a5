// What the exports add to a printer's own operations, seen by a printer that does nothing but tell.

#include "api/system/Sessions.h"
#include "support/DirectFixture.h"

#include <future>

namespace tavdex::test {
namespace {

using namespace testing;

class TellingPrinter : public Printer
{
public:
    Status doOpen() override { return ERROR_SUCCESS; }
    Status doClose() override { return ERROR_SUCCESS; }
    Status doGetCurrentState(std::uint32_t*) override { return ERROR_SUCCESS; }
    Status doEndJob() override { return tell("end"); }
    Status doCancelPrint() override { return tell("cancel"); }

    Status doStartJob(JobInfo& job) override
    {
        setJobInfo(job);
        return tell("start");
    }

    Status doPrint(Data& data) override
    {
        data.setCount(data.getSize());
        return tell("write");
    }

    Status doGetCache(Data& cache) override
    {
        const Status status = tell("cache");
        if (status == ERROR_SUCCESS)
            cache = Data(std::string("fresh cache"));
        return status;
    }

    Journal calls;
    /// Runs inside each call, and gives its answer.
    std::function<Status(std::string_view call)> answer = [](std::string_view) { return ERROR_SUCCESS; };

private:
    Status tell(const char* call)
    {
        calls.add(call);
        return answer(call);
    }
};

class PrinterOperations : public DirectFixture
{
protected:
    static constexpr DeviceHandle kPrinter = kAioPrinter;

    void SetUp() override
    {
        DirectFixture::SetUp();
        printer = openPrinter(kPrinter);
    }

    std::shared_ptr<TellingPrinter> openPrinter(DeviceHandle handle)
    {
        auto device = std::make_shared<TellingPrinter>();
        device->setProperties(simulator[handle].properties());
        printers().add(handle, std::make_shared<PrinterSession>(device));
        EXPECT_EQ(NyxOpenPrinter(client, handle), ERROR_SUCCESS);
        EXPECT_EQ(NyxOpenPrinter(other, handle), ERROR_SUCCESS);
        return device;
    }

    /// Runs `action` inside the next such call.
    void during(std::string_view wanted, std::function<Status()> action)
    {
        printer->answer = [wanted, action](std::string_view call) mutable -> Status {
            return call == wanted && action ? std::exchange(action, nullptr)() : ERROR_SUCCESS;
        };
    }

    std::shared_ptr<TellingPrinter> printer;
};

TEST_F(PrinterOperations, AJobIsDescribedToThePrinter)
{
    const auto described = [&] {
        const JobInfo& job = printer->getJobInfo();
        NyxEndJobPrinter(client, kPrinter);
        return compose(job.getJobId(), '|', job.getPrintObject(), '|', job.getHostName(), '|', job.getJobName(), '|',
                       job.getUserName(), '|');
    };

    startJob(kPrinter);
    EXPECT_EQ(described(), "7|Queue|pc|letter|user|");
    NyxStartJobPrinter(client, kPrinter, 8, "Queue", nullptr, nullptr, "");
    EXPECT_EQ(described(), "8|Queue||| |");
    NyxStartJobPrinterW(client, kPrinter, 9, L"Queue", L"pc", L"letter", nullptr);
    EXPECT_EQ(described(), "9|Queue|pc|letter||");
}

TEST_F(PrinterOperations, ACancelIsRepeatedAfterEveryWriteOfItsJob)
{
    startJob(kPrinter);
    write(kPrinter, "before");
    during("write", [] { return std::async(std::launch::async, NyxCancelJobPrinter, other, kPrinter).get(); });
    write(kPrinter, "meanwhile");
    EXPECT_THAT(printer->calls.take(), ElementsAre("start", "write", "write", "cancel", "cancel"));

    printer->answer = [](std::string_view call) { return call == "cancel" ? ERROR_GEN_FAILURE : ERROR_SUCCESS; };
    std::uint32_t written = 0;
    EXPECT_EQ(NyxWritePrinter(client, kPrinter, asBytes("after").data(), 5, &written), ERROR_GEN_FAILURE);
    EXPECT_EQ(written, 5);
    EXPECT_EQ(NyxCancelJobPrinter(client, kPrinter), ERROR_SUCCESS);
    EXPECT_THAT(printer->calls.take(), ElementsAre("write", "cancel", "cancel"));
}

TEST_F(PrinterOperations, ACancelNeverReachesTheNextJobHoweverItsOwnEnded)
{
    const std::function<void()> endings[] = {
        [] { NyxEndJobPrinter(client, kPrinter); },
        [] { NyxSetStringPrinter(other, kPrinter, NYX_PROPERTY_CANCEL_PREVIOUS_JOBS, ""); },
        [] { NyxClosePrinter(client, kPrinter); },
    };

    for (const auto& end : endings) {
        ASSERT_EQ(startJob(kPrinter), ERROR_SUCCESS);
        NyxCancelJobPrinter(client, kPrinter);
        end();
        printer->calls.take();

        EXPECT_EQ(startJob(kPrinter, other), ERROR_SUCCESS);
        EXPECT_EQ(write(kPrinter, "page", other), ERROR_SUCCESS);
        EXPECT_EQ(NyxEndJobPrinter(other, kPrinter), ERROR_SUCCESS);
        EXPECT_THAT(printer->calls.take(), ElementsAre("start", "write", "end"));
    }
}

TEST_F(PrinterOperations, AWriteThatOutlastsItsCanceledJobLeavesTheNextAlone)
{
    startJob(kPrinter);
    NyxCancelJobPrinter(client, kPrinter);
    during("write", [] {
        NyxEndJobPrinter(client, kPrinter);
        return startJob(kPrinter);
    });

    EXPECT_EQ(write(kPrinter, "page"), ERROR_SUCCESS);
    EXPECT_THAT(printer->calls.take(), ElementsAre("start", "cancel", "write", "end", "start"));
}

TEST_F(PrinterOperations, AStrangerIsRefusedAndChangesNothingAboutACanceledJob)
{
    startJob(kPrinter);
    NyxCancelJobPrinter(client, kPrinter);

    EXPECT_EQ(startJob(kPrinter, other), ERROR_ACCESS_DENIED);
    EXPECT_EQ(write(kPrinter, "page", other), ERROR_ACCESS_DENIED);
    EXPECT_EQ(NyxEndJobPrinter(other, kPrinter), ERROR_ACCESS_DENIED);

    write(kPrinter, "page");
    EXPECT_THAT(printer->calls.take(), ElementsAre("start", "cancel", "write", "cancel"));
}

TEST_F(PrinterOperations, CancelPreviousJobsReachesEveryOpenPrinter)
{
    const auto second = openPrinter(kPlainLaser);
    startJob(kPrinter);
    startJob(kPlainLaser, other);

    EXPECT_EQ(NyxSetStringPrinter(client, 4242, NYX_PROPERTY_CANCEL_PREVIOUS_JOBS, "any"), ERROR_SUCCESS);
    EXPECT_THAT(printer->calls.take(), ElementsAre("start", "cancel", "end"));
    EXPECT_THAT(second->calls.take(), ElementsAre("start", "cancel", "end"));
}

TEST_F(PrinterOperations, ACacheRequestThatTimesOutIsRepeatedOnceAfterASearch)
{
    during("cache", [] { return ERROR_TIMEOUT; });
    EXPECT_EQ(getCache(kPrinter), ok("fresh cache"));
    EXPECT_THAT(simulator.usb().take(), ElementsAre("initialize", "discoverSpecific 101"));

    printer->answer = [](std::string_view) { return ERROR_TIMEOUT; };
    EXPECT_EQ(getCache(kPrinter), failed(ERROR_TIMEOUT));
    EXPECT_THAT(simulator.usb().take(), ElementsAre("discoverSpecific 101", "discoverSpecific 101"));

    printer->answer = [](std::string_view) { return ERROR_GEN_FAILURE; };
    EXPECT_EQ(getCache(kPrinter), failed(ERROR_GEN_FAILURE));
    EXPECT_THAT(simulator.usb().take(), IsEmpty());
    EXPECT_THAT(printer->calls.take(), SizeIs(2 + 2 + 1));
}

TEST_F(PrinterOperations, ACacheIsStoredOnlyWhenTheClientHasReceivedIt)
{
    std::uint8_t buffer[32];
    std::uint32_t needed = 0;
    const auto readStored = [&] {
        return NyxGetByteArrayPrinter(client, kPrinter, NYX_PROPERTY_PERSISTED_PRINTER_CACHE "and more", buffer,
                                      sizeof buffer, &needed);
    };

    EXPECT_EQ(NyxGetCachePrinter(client, kPrinter, buffer, 1, &needed), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(readStored(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(needed, 0);

    getCache(kPrinter);
    EXPECT_EQ(readStored(), ERROR_SUCCESS);
    EXPECT_EQ(asText({buffer, needed}), "fresh cache");
}

} // namespace
} // namespace tavdex::test
