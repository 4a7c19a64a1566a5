#include "foundation/system/Spooler.h"
#include "foundation/text/StringBuilder.h"
#include "support/Sandbox.h"
#include "support/SpoolerPrinter.h"

#include <gmock/gmock.h>

namespace tavdex::test {
namespace {

using testing::ElementsAre;

std::vector<std::string> listedQueues()
{
    std::vector<WindowsPrinter> printers;
    EXPECT_EQ(listLocalPrinters(printers), ERROR_SUCCESS);

    std::vector<std::string> lines;
    for (const WindowsPrinter& printer : printers)
        lines.push_back(compose(printer.name, '|', printer.portName, '|', printer.shareName.value_or("(none)")));
    return lines;
}

TEST(SpoolerTest, ListsTheQueuesWithTheirPortsAndShares)
{
    const Sandbox sandbox;
    EXPECT_THAT(listedQueues(), ElementsAre());
    {
        const SpoolerPrinter office("Office", "Veltrax_Port_1", {.shareName = "OFFICE"});
        const SpoolerPrinter attic("Attic", "USB001");
        EXPECT_THAT(listedQueues(), ElementsAre("Attic|USB001|(none)", "Office|Veltrax_Port_1|OFFICE"));
    }
    EXPECT_THAT(listedQueues(), ElementsAre());
}

TEST(SpoolerTest, APrinterIsOnlineUnlessItWorksOfflineOrIsUnknown)
{
    const Sandbox sandbox;
    const SpoolerPrinter office("Office", "USB001");
    const SpoolerPrinter attic("Attic", "USB002", {.offline = true});

    EXPECT_TRUE(isPrinterOnline("Office"));
    EXPECT_FALSE(isPrinterOnline("Attic"));
    EXPECT_FALSE(isPrinterOnline("Cellar"));
}

} // namespace
} // namespace tavdex::test
