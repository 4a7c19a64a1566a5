// What needs the clock, or a copy of the library under another name.

#include "foundation/registry/Localize.h"
#include "support/DirectFixture.h"
#include "support/FakeFirewall.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class InstallationTest : public WithFakeClock<InstalledFixture>
{
protected:
    /// Has the linked code take itself for a copy of the library at that place in the sandbox.
    void runAs(const std::filesystem::path& name)
    {
        const std::filesystem::path path = sandbox.directory() / name;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file("tvdxcore.dll", path);
        copy_.reset(LoadLibraryW(path.c_str()));
        ASSERT_TRUE(copy_);
        Localize::destroyInstance();
        System::setModule(copy_.get());
    }

private:
    UniqueModule copy_;
};

TEST_F(InstallationTest, TheMonitorIsNamedAfterTheModelAndGetsTimeToStart)
{
    EXPECT_EQ(NyxAddMonitor(), ERROR_FILE_NOT_FOUND);

    registry::setText(kLocalKey + "Runtime", "DefaultModelName", "Office_Star_9");
    EXPECT_EQ(NyxAddMonitor(), ERROR_SUCCESS);
    EXPECT_EQ(registry::getText("System\\CurrentControlSet\\Control\\Print\\Monitors\\Office Star 9 Port", "Driver"),
              "tvdxzqpm.dll");
    EXPECT_EQ(NyxAddMonitor(), ERROR_PRINT_MONITOR_ALREADY_INSTALLED);
    EXPECT_THAT(clock.pauses.take(), ElementsAre("sleep 5000", "sleep 5000"));
}

TEST_F(InstallationTest, AMonitorThatTheSpoolerRefusesFailsAtOnce)
{
    runAs("nonecore.dll");
    registry::setText(kBrandKey + "\\Nyx\\Local\\none\\Runtime", "DefaultModelName", "Star");
    start();
    EXPECT_EQ(NyxAddMonitor(), ERROR_MOD_NOT_FOUND);
    EXPECT_THAT(clock.pauses.take(), IsEmpty());
    EXPECT_THAT(sandbox.readLog("none.log"), HasSubstr("error installing Print Monitor code=126"));
}

TEST_F(InstallationTest, UninstallingRemovesTheFirewallRulesOfTheProductsOwnProgramsAlone)
{
    wchar_t host[MAX_PATH];
    GetModuleFileNameW(nullptr, host, MAX_PATH);
    FakeFirewall firewall;
    firewall.rules.emplace_back(L"host", host, kAnyProtocol, false);
    firewall.rules.emplace_back(L"scan", L"C:\\Scan.exe", kAnyProtocol, true);
    firewall.rules.emplace_back(L"fax", L"C:\\Fax.exe", kAnyProtocol, true);
    firewall.rules.emplace_back(L"foreign", L"C:\\Foreign.exe", kAnyProtocol, true);

    runAs("q9z7core.dll");
    for (const char* program : {"C:\\Fax.exe", "C:\\Scan.exe"})
        registry::setText(kBrandKey + "\\Nyx\\Local\\q9z7\\Apps", program, "");
    EXPECT_EQ(NyxUninstall(), ERROR_SUCCESS);
    EXPECT_THAT(std::exchange(firewall.removed, {}), ElementsAre(L"fax", L"scan"));

    // This local id is part of the test program's path, which makes that one of the product's programs.
    runAs("API_core.dll");
    EXPECT_EQ(NyxUninstall(), ERROR_SUCCESS);
    EXPECT_THAT(firewall.removed, ElementsAre(L"host"));
}

TEST_F(InstallationTest, OneProductHidesTheHidsOfSomeScannersWhileACertainProgramStartsWithWindows)
{
    const auto listHids = [&] {
        start();
        EXPECT_EQ(NyxEnumHids(client, NYX_ALL_TRANSPORT, nullptr, onDevice), ERROR_SUCCESS);
        stop();
        return events.take();
    };
    for (const char* handle : {"7", "8", "9"})
        registry::storeDevice("HidStore", makeXmlElement("Handle", handle) + "<Transport>USB1</Transport>");
    registry::storeDevice("ScannerStore", "<Handle>207</Handle><Scanner Model>My VELTRAX 5</Scanner Model>");
    registry::storeDevice("ScannerStore", "<Handle>208</Handle><Scanner Model>Other</Scanner Model>");

    const std::string runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    registry::setText(runKey, "TRQWAVNOX", "program.exe");
    EXPECT_EQ(listHids().size(), 3);

    runAs("WEXO tools\\tvdxcore.dll");
    EXPECT_THAT(listHids(), ElementsAre("found 8", "found 9"));
    registry::setLong(runKey, "TRQWAVNOX", 1);
    EXPECT_EQ(listHids().size(), 3);
}

} // namespace
} // namespace tavdex::test
