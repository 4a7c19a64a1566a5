#include "support/LibraryFixture.h"

#include <sstream>

namespace tavdex::test {
namespace {

using namespace testing;

class ExportTrace : public LibraryFixture
{
protected:
    ExportTrace() { registry::switchLogOn(); }

    void SetUp() override
    {
        LibraryFixture::SetUp();
        takeLines();
    }

    /// The exports' own lines since the last call, with their indentation.
    Lines takeLines()
    {
        const std::string server = "Server          ";
        const std::string log = sandbox.readLog();
        std::istringstream fresh(log.substr(std::exchange(seen_, log.size())));

        Lines lines;
        for (std::string line; std::getline(fresh, line, '\r') && fresh.ignore();) {
            if (line.starts_with(server) && line.compare(line.find_first_not_of(" +-", server.size()), 3, "Nyx") == 0)
                lines.push_back(line.substr(server.size()));
        }
        return lines;
    }

    /// `call` has "#" in the place of the client id.
    static Lines traced(std::string call, const std::string& result)
    {
        call.replace(call.find('#'), 1, compose(client));
        return {"+" + call, "-" + call + " rc=" + result};
    }

    std::uint32_t number = 0;

private:
    std::size_t seen_ = 0;
};

TEST_F(ExportTrace, ShowsTheCallAndItsLabeledOutputs)
{
    NyxClosePrinter(client, 0);
    EXPECT_EQ(takeLines(), traced("NyxClosePrinter(0) clientId=#", "6"));

    getString(NyxGetStringHid, kHid, NYX_PROPERTY_TRANSPORT);
    EXPECT_EQ(takeLines(), traced("NyxGetStringHid(601) clientId=#", "0 key=" NYX_PROPERTY_TRANSPORT " value=USB1"));

    getString(NyxGetStringHid, kHid, nullptr);
    EXPECT_EQ(takeLines(), traced("NyxGetStringHid(601) clientId=#", "87"));

    write(kAioPrinter, "page");
    EXPECT_EQ(takeLines(), traced("NyxWritePrinter(101) clientId=# bufferSize=4", "6 bytesWritten=0"));

    NyxStartJobPrinterW(client, kAioPrinter, 7, L"Queue", nullptr, nullptr, nullptr);
    EXPECT_EQ(takeLines(), traced("NyxStartJobPrinter(101) clientId=#", "6 printObject=Queue spoolerJobId=7"));

    NyxGetCurrentStateHid(client, kHid, &number);
    EXPECT_EQ(takeLines(), traced("NyxGetCurrentStateHid(601) clientId=#", "0, state=0"));

    NyxSetStringScanner(client, 9, "k", "v");
    EXPECT_EQ(takeLines(), traced("NyxSetStringScanner() handle=9 clientId=#", "6 key=k value=v"));

    NyxUnregisterForReportsCardReader(client);
    EXPECT_THAT(takeLines(), ElementsAreArray(traced("NyxUnregisterForReportsCardReader() clientId=#", "0")));
}

TEST_F(ExportTrace, NeverShowsMoreThanTheBufferHolds)
{
    registry::setValue(kSharedKey + "PrinterCache", "101", REG_BINARY, asBytes("a long cache"));
    std::uint8_t bytes[] = {0xAB, 0xCD, 0xEE};
    NyxGetByteArrayPrinter(client, kAioPrinter, NYX_PROPERTY_PERSISTED_PRINTER_CACHE, bytes, 2, &number);
    EXPECT_THAT(takeLines(), ElementsAre(_, AllOf(HasSubstr(" rc=122 "), EndsWith(" value=abcd"))));

    char text[] = "unterminated";
    NyxGetStringHid(client, kHid, NYX_PROPERTY_TRANSPORT, text, 2, &number);
    EXPECT_THAT(takeLines(), ElementsAre(_, EndsWith(" value=un")));
}

TEST_F(ExportTrace, IsNotWrittenByTheExportsThatArePolled)
{
    const std::uint8_t byte = 1;
    NyxGetLongPrinter(client, kAioPrinter, NYX_PROPERTY_VID, &number);
    getString(NyxGetStringPrinter, kAioPrinter, NYX_PROPERTY_PORTNAME);
    NyxSetByteArrayPrinter(client, kAioPrinter, NYX_PROPERTY_TRIPLET_JOB_ID, &byte, 1);
    EXPECT_THAT(takeLines(), IsEmpty());

    NyxGetLongHid(client, kHid, NYX_PROPERTY_HANDLE, &number);
    NyxGetLongHid(client, 0, nullptr, nullptr);
    NyxGetClientId(nullptr);
    const std::string call = compose("NyxGetLongHid(clientId=", client, ", handle=");
    EXPECT_THAT(takeLines(), ElementsAre(call + "601, key=" NYX_PROPERTY_HANDLE ") rc=0, value=0x259",
                                         call + "0, key=) rc=87, value=0x0", "NyxGetClientId() bad parameter"));
}

TEST_F(ExportTrace, IndentsANestedCallAndEndsAlsoAfterAnException)
{
    inCallback = [](const std::string&) {
        NyxSuspend();
        throw "anything";
    };
    EXPECT_EQ(NyxEnumCardReaders(client, NYX_ALL_TRANSPORT, nullptr, onDevice), ERROR_INTERNAL_ERROR);

    const Lines outer = traced("NyxEnumCardReaders() clientId=#", "1359");
    EXPECT_THAT(takeLines(), ElementsAre(outer[0], " +NyxSuspend()", " -NyxSuspend() rc=0", outer[1]));
}

} // namespace
} // namespace tavdex::test
