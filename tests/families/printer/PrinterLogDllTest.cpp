#include "families/printer/PrinterFixture.h"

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

} // namespace
} // namespace tavdex::test
