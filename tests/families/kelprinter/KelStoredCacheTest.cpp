#include "families/kelprinter/KelPrinterStates.h"
#include "support/DirectFixture.h"
#include "tasks/kel/KelJob.h"
#include "tasks/kel/KelPrinterCache.h"

#include <thread>

namespace tavdex::test {
namespace {

using KelStoredCacheTest = DirectFixture;

TEST_F(KelStoredCacheTest, LosesNoUpdateBetweenAlertsAndJobs)
{
    KelPrinter printer;
    printer.setStoredCache(Data(npa::cacheReply()));
    const auto entry = [&](std::uint32_t id) {
        Data value;
        KelPrinterCache(printer.getStoredCache()).getEntry(id, value);
        return std::string(asText(value.bytes()));
    };

    const std::jthread jobs([&](const std::stop_token& stop) {
        for (bool active = true; !stop.stop_requested(); active = !active) {
            kel::noteJobActive(printer, active);
            ASSERT_EQ(entry(KelEntry::kJobActive), bytesOf({active}));
        }
    });
    for (std::size_t round = 0; round < 300; ++round) {
        Data alert(npa::statusAlert({{18, bigEndian16(round)}}));
        printer.getAlertTask()->doUpdate(alert);
        ASSERT_EQ(entry(18), bigEndian16(round));
    }
}

} // namespace
} // namespace tavdex::test
