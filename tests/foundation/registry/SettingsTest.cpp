#include "foundation/Thrown.h"
#include "foundation/registry/Settings.h"
#include "foundation/system/Security.h"
#include "support/FoundationFixture.h"

#include <sddl.h>

namespace tavdex::test {
namespace {

using testing::ElementsAre;

const std::string kSection = kLocalKey + "Settings";

using SettingsTest = FoundationFixture;

TEST_F(SettingsTest, GetOrCreateWritesTheDefaultOverWhatItCannotRead)
{
    registry::setLong(kSection, "Stored", 1);
    registry::setText(kSection, "WrongType", "1");
    registry::setValue(kSection, "Oversized", REG_DWORD, asBytes("12345678"));

    for (const auto& [name, expected] : {std::pair("Stored", 1), {"Missing", 7}, {"WrongType", 7}, {"Oversized", 7}}) {
        std::uint32_t value = 0;
        EXPECT_TRUE(Settings().getOrCreateLong("Settings\\", name, value, 7, Scope::Local)) << name;
        EXPECT_EQ(value, expected) << name;
        EXPECT_EQ(registry::getLong(kSection, name), expected) << name;
    }

    std::string text;
    EXPECT_TRUE(Settings().getOrCreateString("New\\Section", "Text", text, "default", Scope::Shared));
    EXPECT_EQ(text, "default");
    EXPECT_EQ(registry::getText(kSharedKey + "New\\Section", "Text"), "default");
}

TEST_F(SettingsTest, ABinaryDefaultIsAppendedAndAStoredValueReplaces)
{
    Data value(std::string("ab"));
    EXPECT_TRUE(Settings().getOrCreateBinary("Settings\\", "B", value, Data(std::string("xyz")), Scope::Local));
    EXPECT_EQ(asText(value.bytes()), "abxyz");
    EXPECT_TRUE(Settings().getOrCreateBinary("Settings\\", "B", value, Data(1), Scope::Local));
    EXPECT_EQ(asText(value.bytes()), "xyz");
}

TEST_F(SettingsTest, WithoutTheProductGetOrCreateWritesNothing)
{
    ASSERT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBrandKey.c_str()), ERROR_SUCCESS);
    Settings settings;
    std::uint32_t value = 0;
    EXPECT_FALSE(settings.isValid());
    EXPECT_FALSE(settings.getOrCreateLong("Settings\\", "V", value, 7, Scope::Local));
    EXPECT_EQ(settings.getTuningValue("V", 7), 7);
    EXPECT_FALSE(registry::keyExists(kBrandKey));

    EXPECT_EQ(settings.createLocalKey(), ERROR_SUCCESS);
    EXPECT_TRUE(Settings().isValid());
}

TEST_F(SettingsTest, AFailureLeavesItsCodeAsTheLastError)
{
    const auto errorOf = [](bool succeeded) { return succeeded ? ERROR_SUCCESS : GetLastError(); };
    registry::setText(kSection, "Text", "longer than a number");

    Settings settings;
    std::uint32_t number = 0;
    Data bytes;
    EXPECT_EQ(errorOf(settings.getLong("Missing\\", "V", number, Scope::Local)), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(errorOf(settings.getLong("Settings\\", "Text", number, Scope::Local)), ERROR_MORE_DATA);
    EXPECT_EQ(errorOf(settings.getBinary("Settings\\", "V", bytes, Scope::Local)), ERROR_NOT_FOUND);
    EXPECT_EQ(settings.deleteValue("Settings\\", "V", Scope::Local), ERROR_FILE_NOT_FOUND);

    EXPECT_TRUE(settings.deleteSection("Settings\\", Scope::Local));
    EXPECT_EQ(thrownBy([&] { settings.deleteSection("Settings\\", Scope::Local); }).second, ERROR_FILE_NOT_FOUND);
}

TEST_F(SettingsTest, PrefersTheNewerOfTheListedNetworkTransports)
{
    for (const auto& [added, expected] : {std::pair("ruv3", ""), {"RUV1", "RUV1"}, {"RUV3", "RUV3"}}) {
        // Names that differ in case alone are one value to the registry.
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, (kLocalKey + "Transports\\Network").c_str(), added);
        registry::setText(kLocalKey + "Transports\\Network", added, "module");
        std::string transport = "left over";
        EXPECT_EQ(Settings().selectNetworkTransport(transport), *expected ? ERROR_SUCCESS : ERROR_NOT_FOUND);
        EXPECT_EQ(transport, expected);
    }
}

TEST_F(SettingsTest, ListsTheFamiliesThatAreSwitchedOnForATransport)
{
    std::vector<std::string> families;
    EXPECT_EQ(Settings().getSupportedDevices(families, "usb1"), ERROR_NOT_FOUND);

    const std::string switches = kLocalKey + "Runtime\\SupportedDevices";
    registry::setLong(switches, "USB1KelPrinter", 1);
    registry::setLong(switches, "USB1OrvPrinter", 0);
    registry::setText(switches, "USB1KelScanner", "1");
    registry::setLong(switches, "IPv4OrvScanner", 1);
    registry::setLong(switches, "USB", 1);
    EXPECT_EQ(Settings().getSupportedDevices(families, "usb1"), ERROR_SUCCESS);
    EXPECT_THAT(families, ElementsAre("KelPrinter"));
}

TEST_F(SettingsTest, TheBaseFormDeletesItsRootWithTheLastLocalScope)
{
    BasicSettings64 one("Software\\Root", "one", HKEY_LOCAL_MACHINE);
    BasicSettings64 two("Software\\Root\\", "two\\", HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(one.setLong("S", "V", 1, Scope::Local) && two.setLong("S", "V", 2, Scope::Local));

    EXPECT_FALSE(one.uninstall());
    EXPECT_EQ(registry::getLong("Software\\Root\\Local\\two\\S", "V"), 2);
    EXPECT_TRUE(two.uninstall());
    EXPECT_FALSE(registry::keyExists("Software\\Root"));
}

class UninstallTest : public FoundationFixture
{
protected:
    UninstallTest()
    {
        registry::setLong(kSharedKey + "Ip1\\Settings", "V", 1);
        registry::setText(kSharedKey + "HidStore", "1", "a device");
    }

    /// Uninstalls, and tells the answer and what is left.
    static std::string uninstall()
    {
        std::string outcome = Settings().uninstall() ? "true" : "false";
        if (registry::keyExists(kLocalKey))
            outcome += ", local scope";
        if (registry::keyExists(kSharedKey + "Ip1\\Settings"))
            outcome += ", network settings";
        if (registry::keyExists(kSharedKey + "HidStore"))
            outcome += ", stores";
        return outcome;
    }

    static void spareStores() { registry::setLong(kSection, "DeleteStoreOnUninstall", 0); }
};

TEST_F(UninstallTest, TheLastInstallationTakesTheBrandKeyWithIt)
{
    registry::setText(kSharedKey + "PrinterStore", "2", "a printer");
    EXPECT_EQ(uninstall(), "true");
    EXPECT_FALSE(registry::keyExists(kBrandKey));
    EXPECT_TRUE(registry::keyExists("Software"));
}

TEST_F(UninstallTest, AnotherInstallationKeepsTheSharedData)
{
    registry::createKey(kBrandKey + "\\Nyx\\Local\\zzab");
    EXPECT_EQ(uninstall(), "false, network settings, stores");
}

TEST_F(UninstallTest, StoresAreSparedOnRequestWhileTheyHoldAPrinterOrAScanner)
{
    spareStores();
    registry::setText(kSharedKey + "ScannerStore", "2", "a scanner");
    EXPECT_EQ(uninstall(), "true, stores");

    spareStores();
    RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, (kSharedKey + "ScannerStore").c_str(), "2");
    EXPECT_EQ(uninstall(), "true");
}

TEST_F(UninstallTest, AStoreThatCannotBeListedDoesNotCountAsEmpty)
{
    spareStores();
    registry::setText(kSharedKey + "PrinterStore", std::string(300, '1'), "under a name that is too long");
    EXPECT_EQ(uninstall(), "false, network settings, stores");
}

TEST_F(UninstallTest, InstallationsThatCannotBeListedDoNotCountAsNone)
{
    UniqueKey scopes;
    Unique<PSECURITY_DESCRIPTOR, LocalFree> noListing;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kBrandKey + "\\Nyx\\Local").c_str(), 0, KEY_ALL_ACCESS, Out(scopes)),
              0);
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(D;;0x8;;;WD)(A;;KA;;;WD)", SDDL_REVISION_1,
                                                                     Out(noListing), nullptr));
    ASSERT_EQ(RegSetKeySecurity(scopes.get(), DACL_SECURITY_INFORMATION, noListing.get()), ERROR_SUCCESS);
    EXPECT_EQ(uninstall(), "false, network settings, stores");

    SecurityEveryone(true).doApply(scopes.get());
    EXPECT_EQ(uninstall(), "true");
}

} // namespace
} // namespace tavdex::test
