#include "foundation/text/Text.h"
#include "netdiscovery/Component.h"
#include "netdiscovery/Elements.h"
#include "netdiscovery/Network.h"
#include "netdiscovery/Peer.h"
#include "netdiscovery/Replies.h"
#include "netdiscovery/chain/ConnectionFactories.h"
#include "netdiscovery/chain/Visitors.h"
#include "support/FakeClock.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

namespace tavdex::test {
namespace {

using namespace netdiscovery;
using testing::ElementsAre;
using testing::IsEmpty;

Texts enumerate(const char* filter = "")
{
    char buffer[4096];
    std::uint32_t needed = 0;
    EXPECT_EQ(Enumerate(buffer, sizeof buffer, &needed, filter), ERROR_SUCCESS);
    Texts records;
    for (std::size_t at = 0; at < needed; at += records.back().size() + 1)
        records.emplace_back(buffer + at);
    return records;
}

/// Takes the place of the discovery factory. Its connections tell what is done to them, and deliver `records`.
class ScriptedFactory : public ConnectionFactory
{
public:
    ScriptedFactory() { HcpConnectionFactories::getInstance().addFactory(kDiscoveryConnection, *this); }
    ~ScriptedFactory() override { HcpConnectionFactories::getInstance().removeFactory(kDiscoveryConnection); }

    Connectable* createConnection(Connectable& upper, const std::string& type, const std::string& text) override
    {
        texts.push_back(text);
        auto* connection = new Connection(*this, upper);
        connection->setName(type);
        return connection;
    }

    void releaseConnection(Connectable& connection) override
    {
        // Only a use count of 0 lets an open through to `doOpen`.
        static_cast<Connection&>(connection).released = true;
        steps.add(connection.open() == ERROR_INVALID_HANDLE ? "release" : "release with a use count");
        delete &connection;
    }

    Texts texts;
    Journal steps;
    Texts records;
    Status openStatus = ERROR_SUCCESS;
    bool queryThrows = false;

private:
    struct Connection : Connectable
    {
        Connection(ScriptedFactory& script, Connectable& upper) : script(script), upper(upper) {}

        Status doOpen() override
        {
            if (released)
                return ERROR_INVALID_HANDLE;
            script.steps.add("open");
            return script.openStatus;
        }

        Status doClose() override
        {
            script.steps.add("close");
            return ERROR_SUCCESS;
        }

        void accept(Visitor& visitor) override
        {
            const bool isQuery = dynamic_cast<HcpDiscoveryVisitor*>(&visitor);
            script.steps.add(isQuery ? "query" : "deliver");
            if (isQuery && script.queryThrows)
                throw WinSockException("Socket", WSAENETDOWN);
            if (!isQuery) {
                HcpVisitor carrier;
                carrier.getRecords() = script.records;
                upper.accept(carrier);
            }
        }

        ScriptedFactory& script;
        Connectable& upper;
        bool released = false;
    };
};

class HcpComponentTest : public testing::Test
{
protected:
    HcpComponentTest()
    {
        Initialize(nullptr);
        script.emplace();
    }

    ~HcpComponentTest() override
    {
        script.reset();
        Uninitialize();
    }

    static std::string device(const std::string& mac, const std::string& address, const std::string& more = "")
    {
        return makeXmlElement("MACUAA", mac) + "<ADAPTERPORT>1</ADAPTERPORT>" + makeXmlElement("IPADDRESS", address) +
               "<IPNETMASK>255.255.255.0</IPNETMASK><SUBNETADDRESS>10.0.0.0</SUBNETADDRESS>" + more;
    }

    /// "MAC ADDRESS SUBNET CONFIGURED" for each record.
    static Texts found(const char* filter = "")
    {
        Texts lines;
        for (const std::string& record : enumerate(filter)) {
            lines.push_back(compose(valueOf(record, "MACUAA"), ' ', valueOf(record, "IPADDRESS"), ' ',
                                    valueOf(record, "SUBNETADDRESS"), ' ', valueOf(record, "CONFIGURED")));
        }
        return lines;
    }

    Sandbox sandbox;
    FakeClock clock;
    std::optional<ScriptedFactory> script;
};

TEST_F(HcpComponentTest, MakesOneConnectionPerPlaceToAsk)
{
    const auto to = [](const std::string& address, const std::string& netmask, const std::string& more = "") {
        return makeXmlElement("BROADCASTADDRESS", address) + makeXmlElement("IPNETMASK", netmask) +
               "<IPPORT>5353</IPPORT>" + more;
    };
    const std::string unicast = "<UNICAST>1</UNICAST>";
    const std::string range = "<PORTRANGEMIN>700</PORTRANGEMIN><PORTRANGEMAX>702</PORTRANGEMAX>";
    const auto only = [&](const std::string& address, const std::string& ports = "") {
        return to(address, "0.0.0.0", unicast + ports + makeXmlElement("SENDERADDRESS", address));
    };
    const std::string local = to(kHostAddress, "255.255.255.0", "<UNICAST>0</UNICAST>");
    const std::string six = "<BROADCASTADDRESS>2001:db8::5</BROADCASTADDRESS><IPPORT>5353</IPPORT><IPV6>1</IPV6>";

    const std::pair<std::string, Texts> cases[] = {
        {"", {local}},
        {"<LocalSubnets>1</LocalSubnets>" + range, {local + range}},
        {"<LocalSubnets>1</LocalSubnets><PORTRANGEMIN>700</PORTRANGEMIN>", {local}},
        {"<RemoteSubnets>10.1.0.0:255.255.0.0</RemoteSubnets>", {}},
        {"<RemoteSubnets>10.1.0.0:255.255.0.0;10.2.0.0|0:255.255.255.0;</RemoteSubnets>",
         {to("224.0.0.251", "255.255.255.0")}},
        {"<RemoteSubnets>10.2.0.9|1:255.255.0.0;junk|1:255.0.0.0;</RemoteSubnets>" + range,
         {to("0.0.0.0", "255.0.0.0", unicast + range), to("10.2.0.9", "255.255.0.0", unicast + range)}},
        // The second leaves through the local interface, and so takes its netmask.
        {"<RemoteSubnets>172.16.0.9;224.0.0.9;</RemoteSubnets>" + unicast,
         {to("172.16.0.9", "255.255.0.0", unicast), to("224.0.0.9", "255.255.255.0", unicast)}},
        {"<IPV6>1</IPV6><RemoteSubnets>2001:db8::5</RemoteSubnets>", {six}},
        {"<UnicastAddress>10.0.0.9</UnicastAddress><UnicastAddress>2001:db8:0::5</UnicastAddress>"
         "<UnicastAddress>10.0.0.8</UnicastAddress>" +
             range,
         {six, only("10.0.0.8", range), only("10.0.0.9", range)}},
        {"<UnicastAddress>no address</UnicastAddress>", {only("0.0.0.0")}},
        {"<UnicastAddress kind='v4'>10.0.0.9</UnicastAddress>", {only("10.0.0.9")}},
    };
    for (const auto& [parameters, texts] : cases) {
        EXPECT_EQ(Discover(parameters.c_str()), ERROR_SUCCESS);
        EXPECT_EQ(std::exchange(script->texts, {}), texts) << parameters;
    }
}

TEST_F(HcpComponentTest, CarriesItsReplyWaitFromOneDiscoveryToTheNext)
{
    const std::pair<const char*, Milliseconds> steps[] = {
        {"", 3000},
        {"<TIMEOUT>2000</TIMEOUT>", 2000},
        {"<TIMEOUT>0</TIMEOUT>", 2000},
        {"<TIMEOUT>-1</TIMEOUT>", 2000},
        {"<LocalSubnets>1</LocalSubnets>", 2000},
        {"<RemoteSubnets>x</RemoteSubnets>", 2000},
        {"<RemoteSubnets>x</RemoteSubnets><UNICAST>0</UNICAST>", 500},
        {"<TIMEOUT>7</TIMEOUT>", 7},
        {"<LocalSubnets>0</LocalSubnets><UnicastAddress>10.0.0.9</UnicastAddress>", 500},
        {"", 500},
    };
    script.reset();
    for (const auto& [parameters, wait] : steps) {
        Discover(parameters);
        EXPECT_THAT(clock.pauses.take(), ElementsAre(compose("sleep ", wait))) << parameters;
    }
}

TEST_F(HcpComponentTest, ClosesWhatItOpenedAndReleasesEveryConnection)
{
    const char* const parameters = "<UnicastAddress>10.0.0.9</UnicastAddress>"
                                   "<PORTRANGEMIN>700</PORTRANGEMIN><PORTRANGEMAX>702</PORTRANGEMAX>";
    EXPECT_EQ(Discover(parameters), ERROR_SUCCESS);
    EXPECT_THAT(script->steps.take(), ElementsAre("open", "query", "deliver", "close", "release"));

    script->openStatus = WSAEADDRINUSE;
    EXPECT_EQ(Discover(parameters), ERROR_SUCCESS);
    EXPECT_THAT(script->steps.take(), ElementsAre("open", "open", "open", "query", "deliver", "release"));

    script->openStatus = WSAEACCES;
    EXPECT_EQ(Discover(parameters), ERROR_SUCCESS);
    EXPECT_THAT(script->steps.take(), ElementsAre("open", "query", "deliver", "release"));

    script->openStatus = ERROR_SUCCESS;
    script->queryThrows = true;
    EXPECT_EQ(Discover(parameters), WSAENETDOWN);
    EXPECT_THAT(script->steps.take(), ElementsAre("open", "query", "close", "release"));
}

TEST_F(HcpComponentTest, KeepsTheFirstConfiguredRecordOfEachInterface)
{
    script->records = {device("cc", "10.9.9.1"), device("cc", "10.9.9.2"), device("bb", "10.9.9.3"),
                       device("bb", "10.0.0.4"), device("aa", "10.0.0.5"), device("aa", "10.0.0.6")};
    Discover("");
    EXPECT_THAT(found(), ElementsAre("AA 10.0.0.5 10.0.0.0 1", "BB 10.0.0.4 10.0.0.0 1", "CC 10.9.9.1 10.0.0.0 0"));

    EXPECT_THAT(found("<CONFIGURED>1</CONFIGURED><MACUAA>BB</MACUAA>"), ElementsAre("BB 10.0.0.4 10.0.0.0 1"));
    EXPECT_THAT(found("<MACUAA>bb</MACUAA>"), IsEmpty());

    // Whoever answers a question by address can be reached, on whatever subnet.
    script->records = {device("cc", "10.9.9.1"), device("cc", "10.9.9.2")};
    Discover("<UnicastAddress>10.9.9.1</UnicastAddress>");
    EXPECT_THAT(found(), ElementsAre("CC 10.9.9.1 10.9.9.0 1"));
}

TEST_F(HcpComponentTest, StopsKeepingRecordsWhenItIsFlooded)
{
    constexpr std::uint32_t kMegabyte = 1 << 20;
    for (int mac = 0; mac < 20; ++mac)
        script->records.push_back(device(compose(mac), "10.0.0.5", std::string(kMegabyte, 'x')));
    Discover("");

    char tooSmall = 0;
    std::uint32_t needed = 0;
    EXPECT_EQ(Enumerate(&tooSmall, sizeof tooSmall, &needed, ""), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed / kMegabyte, 16);

    script->records = {device("aa", "10.0.0.5")};
    Discover("");
    EXPECT_THAT(found(), ElementsAre("AA 10.0.0.5 10.0.0.0 1"));
}

TEST_F(HcpComponentTest, CopiesAllRecordsOrNone)
{
    script->records = {"<MACUAA>0a</MACUAA><MACLAA>0b</MACLAA>", "<MACUAA></MACUAA>"};
    const std::string expected = "<MACUAA></MACUAA><CONFIGURED>1</CONFIGURED>\0"s;
    const std::string all = "<CONFIGURED>1</CONFIGURED><MACLAA>0B</MACLAA><MACUAA>0A</MACUAA>\0"s + expected;
    Discover("");

    std::string buffer(all.size() + 1, '.');
    std::uint32_t needed = 0;
    EXPECT_EQ(Enumerate(buffer.data(), all.size() - 1, &needed, ""), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, all.size());
    EXPECT_THAT(buffer, testing::Each('.'));
    EXPECT_EQ(Enumerate(buffer.data(), needed, &needed, ""), ERROR_SUCCESS);
    EXPECT_EQ(buffer, all + '.');

    EXPECT_EQ(Discover(nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Enumerate(nullptr, 0, &needed, ""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Enumerate(buffer.data(), 1, nullptr, ""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Enumerate(buffer.data(), 1, &needed, nullptr), ERROR_INVALID_PARAMETER);

    // One Uninitialize undoes any number of Initialize, and without them a discovery has nothing to ask with.
    script.reset();
    EXPECT_EQ(Initialize(nullptr), ERROR_SUCCESS);
    EXPECT_EQ(Uninitialize(), ERROR_SUCCESS);
    EXPECT_THAT(enumerate(), IsEmpty());
    EXPECT_EQ(Discover(""), ERROR_SUCCESS);
    EXPECT_EQ(Enumerate(buffer.data(), 0, &needed, ""), ERROR_SUCCESS);
    EXPECT_EQ(needed, 0);
}

TEST_F(HcpComponentTest, TracesWhileItsOwnSwitchIsOn)
{
    const std::string key = "Software\\Veltrax\\NyxComponents";
    const auto run = [] {
        EXPECT_EQ(Discover("<LocalSubnets>1</LocalSubnets>"), ERROR_SUCCESS);
        enumerate("<k>v</k>");
    };
    script->records = {"<k>v</k>"};

    registry::switchLogOn();
    run();
    registry::createKey(key);
    run();
    registry::setText(key, "startLog", "1");
    run();
    EXPECT_FALSE(std::filesystem::exists(sandbox.directory() / "NyxComponents.log"));

    registry::setLong(key, "startLog", 1);
    run();
    Discover(nullptr);
    registry::setLong(key, "startLog", 0);
    run();

    constexpr std::size_t kTimeWidth = sizeof "2000/01/01-00:00:00.000";
    const std::string log = sandbox.readLog("NyxComponents.log");
    Texts lines;
    for (std::size_t at = 0, end = 0; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(log.substr(at, end - at).substr(kTimeWidth));

    const std::string column = "HcpComponent" + std::string(14, ' ');
    EXPECT_THAT(lines, ElementsAre(column + "+Discover() parameters = <LocalSubnets>1</LocalSubnets>",
                                   column + "-Discover() errorCode = 0", column + "+Enumerate() filter = <k>v</k>",
                                   column + "<k>v</k><CONFIGURED>1</CONFIGURED>", column + "-Enumerate() errorCode = 0",
                                   column + "+Discover() parameters = ", column + "-Discover() errorCode = 87"));
}

TEST_F(HcpComponentTest, WhatADeviceAnswersCannotWriteLinesOfItsOwn)
{
    registry::setLong("Software\\Veltrax\\NyxComponents", "startLog", 1);
    script->records = {
        "<ty>model\r\n2026/01/05-07:08:09.004 HcpComponent              -Enumerate() errorCode = 0</ty>"};
    EXPECT_EQ(Discover("<LocalSubnets>1</LocalSubnets>"), ERROR_SUCCESS);
    enumerate();

    const std::string log = sandbox.readLog("NyxComponents.log");
    EXPECT_EQ(std::ranges::count(log, '\n'), 5) << log;
    EXPECT_TRUE(contains(log, "<ty>model\\r\\n2026/01/05-07:08:09.004 HcpComponent")) << log;
}

/// Real connections to the devices of the test network. The reply wait lasts until each device has answered a later
/// query, and so the discovery's too.
class HcpLiveTest : public testing::Test, private Clock
{
protected:
    HcpLiveTest()
    {
        install(this);
        Initialize(nullptr);
    }

    ~HcpLiveTest() override
    {
        Uninitialize();
        install(nullptr);
    }

    Sandbox sandbox;

private:
    Milliseconds doNow() override { return GetTickCount(); }
    bool doWait(Event&, Milliseconds) override { return false; }

    void doSleep(Milliseconds) override
    {
        Peer asker;
        asker.say(kQuery, makeSockaddrIn(kMulticastDnsGroup, kMulticastDnsPort));
        for (std::set<std::string> silent{kTwainDevice, kPlainDevice}; !silent.empty();) {
            asker.hear();
            silent.erase(formatSockaddr(asker.sender));
        }
    }
};

TEST_F(HcpLiveTest, FindsTheDevicesOfTheLocalSubnet)
{
    const auto record = [](const std::string& host, const std::string& twain, const std::string& mac) {
        return "<ADAPTERNAME>Brixelo 9000</ADAPTERNAME><IPADDRESS>198.51.100." + host +
               "</IPADDRESS><ADAPTERPORT>1</ADAPTERPORT><IPNETMASK>255.255.255.0</IPNETMASK><ENA>1</ENA>"
               "<IPV6ADDRESS1>fe80::" +
               host + "</IPV6ADDRESS1><twain_supported>" + twain +
               "</twain_supported><SUBNETADDRESS>198.51.100.0</SUBNETADDRESS>"
               "<BROADCASTADDRESS>224.0.0.251</BROADCASTADDRESS><PROTOCOLVERSION>4</PROTOCOLVERSION>"
               "<CONFIGURED>1</CONFIGURED><MACUAA>" +
               mac + "</MACUAA>";
    };

    ASSERT_EQ(Discover(""), ERROR_SUCCESS);
    EXPECT_THAT(enumerate(), ElementsAre(record("10", "true", "40600058D43C"), record("11", "false", "40600058D4BC")));
}

TEST_F(HcpLiveTest, MovesOnToAFreePortAndGivesUpWhenThereIsNone)
{
    const std::string parameters = makeXmlElement("UnicastAddress", kPlainDevice) +
                                   "<PORTRANGEMIN>20710</PORTRANGEMIN><PORTRANGEMAX>20712</PORTRANGEMAX>";
    const Peer first("0.0.0.0", 20711);
    const Peer second("0.0.0.0", 20712);
    ASSERT_EQ(Discover(parameters.c_str()), ERROR_SUCCESS);
    EXPECT_THAT(enumerate(), ElementsAre(testing::HasSubstr(kPlainDevice)));

    const Peer third("0.0.0.0", 20710);
    ASSERT_EQ(Discover(parameters.c_str()), ERROR_SUCCESS);
    EXPECT_THAT(enumerate(), IsEmpty());
}

} // namespace
} // namespace tavdex::test
