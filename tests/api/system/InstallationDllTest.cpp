#include "support/LibraryFixture.h"

namespace tavdex::test {
namespace {

using InstallationDllTest = InstalledFixture;

const std::string kLocalTransports = kLocalKey + "Transports\\Local";
const std::string kNetworkTransports = kLocalKey + "Transports\\Network";

TEST_F(InstallationDllTest, AnInstallerNeedsNoInitializeAndLeavesNoPluginRunning)
{
    const auto running = [&] {
        const Counts usb = simulator.counts(Simulator::Usb1);
        const Counts network = simulator.counts(Simulator::IPv4);
        return usb.initialized + network.initialized - usb.uninitialized - network.uninitialized;
    };

    EXPECT_EQ(NyxInstall(), ERROR_SUCCESS);
    EXPECT_TRUE(registry::keyExists("Software\\Wow6432Node\\Veltrax Tools"));

    EXPECT_EQ(NyxAddTransport("tvdxusb1.dll"), ERROR_SUCCESS);
    EXPECT_EQ(NyxAddTransport("tvdx_ip1.dll"), ERROR_SUCCESS);
    EXPECT_EQ(registry::getText(kLocalTransports, "USB1"), "tvdxusb1.dll");
    EXPECT_EQ(registry::getText(kNetworkTransports, "IPv4"), "tvdx_ip1.dll");
    EXPECT_EQ(simulator.counts(Simulator::Usb1).installed, 1);
    EXPECT_EQ(running(), 0);

    EXPECT_EQ(NyxRemoveTransport("tvdx_ip1.dll"), ERROR_SUCCESS);
    EXPECT_EQ(registry::getText(kNetworkTransports, "IPv4"), std::nullopt);

    EXPECT_EQ(NyxUninstall(), ERROR_SUCCESS);
    EXPECT_EQ(simulator.counts(Simulator::Usb1).uninstalled, 1);
    EXPECT_EQ(simulator.counts(Simulator::IPv4).uninstalled, 0);
    EXPECT_EQ(running(), 0);
    EXPECT_FALSE(registry::keyExists(kBrandKey));

    EXPECT_EQ(NyxInstall(), ERROR_SUCCESS);
    EXPECT_TRUE(registry::keyExists(kBrandKey));
}

TEST_F(InstallationDllTest, AddingATransportAnswersWhatWentWrong)
{
    EXPECT_EQ(NyxAddTransport("missing.dll"), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(NyxAddTransport("tvdxinpa.dll"), ERROR_PROC_NOT_FOUND);
    EXPECT_FALSE(registry::keyExists(kLocalKey + "Transports"));

    simulator.usb().fail("install", ERROR_ACCESS_DENIED);
    EXPECT_EQ(NyxAddTransport("tvdxusb1.dll"), ERROR_ACCESS_DENIED);
}

TEST_F(InstallationDllTest, WhileInitializedTheTransportInUseStaysAndTheLogEndsWithTheUninstallation)
{
    registry::switchLogOn();
    start();
    ASSERT_EQ(NyxDiscovery(client, NYX_TRANSPORT_USB1, ""), ERROR_SUCCESS);
    EXPECT_EQ(NyxAddTransport("tvdxusb1.dll"), ERROR_SUCCESS);
    EXPECT_EQ(NyxUninstall(), ERROR_SUCCESS);
    EXPECT_EQ(simulator.counts(Simulator::Usb1).uninitialized, 0);

    EXPECT_EQ(NyxResume(), ERROR_SUCCESS);
    stop();
    EXPECT_THAT(sandbox.readLog(), testing::EndsWith("NyxUninstall()\r\n"));
    EXPECT_FALSE(registry::keyExists(kBrandKey));
}

} // namespace
} // namespace tavdex::test
