// The factories of the device families, as the library registers them when it starts.

#include "devices/hid/Hid.h"
#include "devices/sessions/CardReaderSession.h"
#include "devices/sessions/DeviceFactory.h"
#include "devices/sessions/HidSession.h"
#include "devices/sessions/PrinterSession.h"
#include "devices/sessions/ScannerSession.h"
#include "families/cardreader/KelCardReader.h"
#include "families/escscanner/EscCmdScanner.h"
#include "families/kelprinter/KelPrinter.h"
#include "families/objstorescanner/ObjStoreScanner.h"
#include "families/orvprinter/OrvPrinter.h"
#include "foundation/text/Text.h"
#include "support/DirectFixture.h"

namespace tavdex::test {
namespace {

using FamilyFactoriesTest = DirectFixture;

template <class Family>
bool is(const Device& device)
{
    return dynamic_cast<const Family*>(&device) != nullptr;
}

/// The kinds whose sessions the registry makes from the properties, each holding a device with exactly those.
std::vector<DeviceKind> sessionsMadeFrom(const std::string& properties)
{
    DeviceFactories& factories = DeviceFactories::getInstance();
    std::vector<DeviceKind> made;
    const auto note = [&](DeviceKind kind, const auto& session) {
        if (session) {
            EXPECT_EQ(session->getProperties(), properties);
            made.push_back(kind);
        }
    };
    note(DeviceKind::Printer, factories.doMakePrinter(properties));
    note(DeviceKind::Scanner, factories.doMakeScanner(properties));
    note(DeviceKind::Hid, factories.doMakeHid(properties));
    note(DeviceKind::CardReader, factories.doMakeCardReader(properties));
    return made;
}

TEST_F(FamilyFactoriesTest, EachFamilyIsFoundByItsKeyInThatLetterCaseOnly)
{
    const struct
    {
        const char* key;
        DeviceKind kind;
        bool (*isOfFamily)(const Device&);
    } families[] = {
        {NYX_FAMILY_KEL_PRINTER, DeviceKind::Printer, is<KelPrinter>},
        {NYX_FAMILY_ORV_PRINTER, DeviceKind::Printer, is<OrvPrinter>},
        {NYX_FAMILY_KEL_SCANNER, DeviceKind::Scanner, is<EscCmdScanner>},
        {NYX_FAMILY_ORV_SCANNER, DeviceKind::Scanner, is<ObjStoreScanner>},
        {NYX_FAMILY_KEL_HID, DeviceKind::Hid, is<Hid>},
        {NYX_FAMILY_KEL_CARD_READER, DeviceKind::CardReader, is<KelCardReader>},
    };
    const auto propertiesOf = [](std::string_view key) {
        return compose("<Handle>9</Handle><Device>", key, "</Device>");
    };

    for (const auto& [key, kind, isOfFamily] : families) {
        const std::string properties = propertiesOf(key);
        const std::unique_ptr<Device> device = DeviceFactories::getInstance().doMakeDevice(properties);
        ASSERT_TRUE(device) << key;
        EXPECT_TRUE(isOfFamily(*device)) << key;
        EXPECT_EQ(device->getProperties(), properties);
        EXPECT_EQ(sessionsMadeFrom(properties), std::vector{kind}) << key;

        for (const std::string& otherCase : {toLower(key), toUpper(key)}) {
            EXPECT_FALSE(DeviceFactories::getInstance().doMakeDevice(propertiesOf(otherCase))) << otherCase;
            EXPECT_THAT(sessionsMadeFrom(propertiesOf(otherCase)), testing::IsEmpty()) << otherCase;
        }
    }
}

} // namespace
} // namespace tavdex::test
