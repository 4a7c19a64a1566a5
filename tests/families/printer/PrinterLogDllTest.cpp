#include "families/printer/PrinterFixture.h"

#include <sstream>

namespace tavdex::test {
namespace {

class PrinterLogTest : public LibraryFixture
{
protected:
    PrinterLogTest() { registry::switchLogOn(); }
};

TEST_F(PrinterLogTest, NamesTheFamilyAndTheStateInWhatBothShare)
{
    for (const DeviceHandle handle : {kAioPrinter, kPlainLaser}) {
        ASSERT_EQ(NyxOpenPrinter(client, handle), ERROR_SUCCESS);
        NyxRegisterForAlertsPrinter(client, handle, 0x400, onAlert);
        simulator[handle].send(npa::extensionAlert(0x80));
        simulator[handle].send(npa::powerOnResetAlert());
        ASSERT_EQ(startJob(handle), ERROR_SUCCESS);
        simulator[handle].fail("write", ERROR_DEVICE_NOT_CONNECTED);
        write(handle, kEndOfJob);
        exchange(NyxExchangeBidiPrinter, handle, kPing);
        ASSERT_EQ(NyxClosePrinter(client, handle), ERROR_SUCCESS);
    }

    const std::string log = sandbox.readLog();
    for (const char* line : {
             "KelPrinter::setBidiAllowed(true) handle=101",
             "PrinterAlertTask::getExtensionAlertType(a5000450f00380) alertType=20000",
             "PrinterAlertTask::getAlertType(a5000550ff010000), ALERTS_PRINTER_INKJET",
             "KelPrinterAlertTask::doUpdate(handle=101, alert=a5000550ff010000) POR alert",
             "KelPrinterPrintingError::doExchangeBidi(handle=101) return error=170",
             "OrvPrinterPrintCanceled::doEnterState(handle=102)",
             "OrvPrinterState::doExchangeBidi(handle=102)rc=VTX_ERROR_INVALID_FUNCTION.",
             "OrvPrinterState::doCancelPrint(handle=102) rc=VTX_ERROR_INVALID_FUNCTION.",
             "-OrvPrinterPrintCanceled::doEndJob(handle=102) rc=0",
         })
        EXPECT_TRUE(contains(log, line)) << line;
}

TEST_F(PrinterLogTest, ALaserPrintBlockEndsWithWhatItsWriteAnswered)
{
    const SimulatedDevice laser = simulator[kNpaLaser];
    ASSERT_EQ(NyxOpenPrinter(client, kNpaLaser), ERROR_SUCCESS);
    ASSERT_EQ(startJob(kNpaLaser), ERROR_SUCCESS);
    laser.fail("namePrintJob", ERROR_BUSY);
    ASSERT_EQ(write(kNpaLaser, "first"), ERROR_SUCCESS);
    laser.fail("write", ERROR_NOT_READY);
    ASSERT_EQ(write(kNpaLaser, "second"), ERROR_NOT_READY);
    ASSERT_EQ(NyxEndJobPrinter(client, kNpaLaser), ERROR_SUCCESS);

    std::istringstream log(sandbox.readLog());
    Lines exits;
    for (std::string line; std::getline(log, line);) {
        if (contains(line, "-OrvPrinterPrinting::doPrint("))
            exits.push_back(line.substr(line.find('-')));
    }
    EXPECT_THAT(exits, ElementsAre("-OrvPrinterPrinting::doPrint(handle=20001) rc=0\r",
                                   "-OrvPrinterPrinting::doPrint(handle=20001) rc=21\r"));
}

} // namespace
} // namespace tavdex::test
