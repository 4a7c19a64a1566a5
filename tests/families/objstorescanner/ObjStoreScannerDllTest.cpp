#include "foundation/text/XmlElements.h"
#include "support/LibraryFixture.h"

namespace tavdex::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr DeviceHandle kHandle = kObjStoreScanner;
constexpr Status kCannotConnect = 12029;
constexpr Status kTimedOut = 12002;
constexpr Status kBadCertificate = 12175;
constexpr char kSecret[] = "hunter2";

std::string profileWith(const std::string& elements = "")
{
    return "<Profile version='1'><Data>body</Data>" + elements + "</Profile>";
}

class ObjStoreScannerTest : public LibraryFixture
{
protected:
    /// A new device object, which has learned nothing.
    void open()
    {
        NyxCloseScanner(client, kHandle);
        ASSERT_EQ(NyxOpenScanner(client, kHandle), ERROR_SUCCESS);
        scanner.take();
    }

    static Output send(std::string_view request) { return exchange(NyxExchangeDataScanner, kHandle, request); }
    static Output getJobString(const char* key) { return getString(NyxGetJobStringScanner, kHandle, key); }

    static Status setProfile(const std::string& parameters)
    {
        return NyxSetStringScanner(client, kHandle, NYX_PROPERTY_SET_SCAN_PROFILE, parameters.c_str());
    }

    void failPosts(const std::vector<Status>& statuses)
    {
        for (const Status status : statuses)
            scanner.fail("post", status);
    }

    /// The schemes of the posts since the last look at the journal.
    std::string takeSchemes()
    {
        std::string schemes;
        for (const std::string& line : scanner.take()) {
            if (line.starts_with("post "))
                schemes += compose(schemes.empty() ? "" : " ", line.starts_with("post https") ? "https" : "http");
        }
        return schemes;
    }

    /// As the transport saw it at the latest post; "-" when it was absent.
    std::string postedWith(const char* name)
    {
        return std::string(findXmlElement(scanner.last("post").properties, name).value_or("-"));
    }

    SimulatedDevice scanner = simulator[kHandle];
};

TEST_F(ObjStoreScannerTest, AScanReachesTheClientByteForByte)
{
    std::string image;
    for (int index = 0; index < 70'000; ++index)
        image += static_cast<char>(index * 7 + index / 256);

    ASSERT_EQ(NyxOpenScanner(client, kHandle), ERROR_SUCCESS);
    ASSERT_EQ(NyxRegisterForAsyncDataScanner(client, kHandle, 3, onScannerData), ERROR_SUCCESS);
    EXPECT_EQ(send("prepare"), ok("re:prepare"));
    ASSERT_EQ(NyxStartJobScanner(client, kHandle, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(NyxCancelJobScanner(client, kHandle), ERROR_INVALID_FUNCTION);
    EXPECT_EQ(getJobString(NYX_PROPERTY_HOST_INFO), failed(ERROR_INVALID_FUNCTION));
    scanner.send(image);
    scanner.send("trailer");
    EXPECT_EQ(NyxEndJobScanner(client, kHandle), ERROR_SUCCESS);
    scanner.send("too late");
    EXPECT_EQ(NyxCloseScanner(client, kHandle), ERROR_SUCCESS);

    const std::string prefix = compose("scan ", kHandle, " 3 ");
    EXPECT_TRUE(events.take() == (Lines{prefix + show(image), prefix + "trailer"}));
    EXPECT_THAT(scanner.take(),
                ElementsAre("open scanBidi", "open scanData", "raw prepare", "close scanData", "close scanBidi"));
    EXPECT_EQ(scanner.connection("scanBidi").holders + scanner.connection("scanData").holders, 0);
    EXPECT_EQ(simulator.borrowed(), 0);
}

TEST_F(ObjStoreScannerTest, TheDataCallbackMayEndTheJobAndClose)
{
    open();
    NyxRegisterForAsyncDataScanner(client, kHandle, 3, onScannerData);
    ASSERT_EQ(NyxStartJobScanner(client, kHandle, ""), ERROR_SUCCESS);
    inCallback = [](const std::string&) {
        EXPECT_EQ(NyxEndJobScanner(client, kHandle), ERROR_SUCCESS);
        EXPECT_EQ(NyxCloseScanner(client, kHandle), ERROR_SUCCESS);
    };
    scanner.use();
    EXPECT_THAT(events.take(), SizeIs(1));
    EXPECT_EQ(simulator.openConnections(), 0);
}

TEST_F(ObjStoreScannerTest, TheReplyToAnExchangeOfTheDataCallbackDoesNotWaitForThatCallback)
{
    open();
    NyxRegisterForAsyncDataScanner(client, kHandle, 3, onScannerData);
    ASSERT_EQ(NyxStartJobScanner(client, kHandle, ""), ERROR_SUCCESS);
    inCallback = [](const std::string& line) {
        if (line.ends_with("band"))
            events.add("answered ", send("stop").status);
    };
    scanner.send("band");

    const std::string prefix = compose("scan ", kHandle, " 3 ");
    EXPECT_THAT(events.take(), ElementsAre(prefix + "band", prefix + "re:stop", "answered 0"));
}

TEST_F(ObjStoreScannerTest, AnOpenRetriesABusyAddressButNotForEverAndLeavesNothingOpen)
{
    scanner.fail("open scanBidi", WSAEADDRINUSE, kAlways);
    EXPECT_EQ(NyxOpenScanner(client, kHandle), WSAEADDRINUSE);

    scanner.clearRules();
    scanner.fail("open scanData", ERROR_BUSY);
    EXPECT_EQ(NyxOpenScanner(client, kHandle), ERROR_BUSY);
    EXPECT_EQ(simulator.openConnections() + simulator.borrowed(), 0);

    scanner.take();
    scanner.fail("open scanBidi", WSAEADDRINUSE, 2);
    EXPECT_EQ(NyxOpenScanner(client, kHandle), ERROR_SUCCESS);
    EXPECT_THAT(scanner.take(), ElementsAre("open scanBidi", "open scanBidi", "open scanBidi", "open scanData"));
}

TEST_F(ObjStoreScannerTest, AsksForTheFirewallToBeOpenedAfterAnOpenAndAJob)
{
    NyxOpenScanner(client, kEscScanner);
    EXPECT_THAT(simulator.takeFirewallRequests(), IsEmpty());

    open();
    NyxStartJobScanner(client, kHandle, "");
    NyxEndJobScanner(client, kHandle);
    const auto request =
        AllOf(HasSubstr("<SecMgr>"), HasSubstr("<Series>Simulated MFP</Series>"), HasSubstr("<Device>Scanner</Device>"),
              HasSubstr("<Port>9100</Port>"), HasSubstr("<Protocol>UDP</Protocol>"), HasSubstr("tests.exe</Process>"));
    EXPECT_THAT(simulator.takeFirewallRequests(), ElementsAre(request, request));
}

TEST_F(ObjStoreScannerTest, HostInformationComesFromTheListeningDataConnection)
{
    open();
    scanner.answer("getIpInfoVisitor", "<Address>192.0.2.7</Address>");
    scanner.answer("getTcpConnectedStatus", "<Listening>0</Listening>");
    EXPECT_EQ(getJobString(toLower(NYX_PROPERTY_HOST_INFO).c_str()), ok(makeXmlElement("HostInfo", kHostInfo)));
    EXPECT_EQ(scanner.last("getIpInfoVisitor").connection, "scanData");
    EXPECT_THAT(scanner.take(), ElementsAre("getIpInfoVisitor", "setIpInfoVisitor Address=192.0.2.7",
                                            "getTcpConnectedStatus", "getTcpConnectedStatus", "getIpInfoVisitor"));

    for (const char* visitor : {"getIpInfoVisitor", "setIpInfoVisitor"}) {
        scanner.fail(visitor, ERROR_NETWORK_UNREACHABLE);
        EXPECT_EQ(getJobString(NYX_PROPERTY_HOST_INFO), failed(ERROR_NETWORK_UNREACHABLE));
    }
    EXPECT_EQ(getJobString(NYX_PROPERTY_SCAN_START), failed(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(simulator.borrowed(), 0);
}

TEST_F(ObjStoreScannerTest, TheFeederStatusFallsBackToHttpsOnceAndLearnsNothing)
{
    const Output loaded = ok(makeXmlElement("GetAdfStatus", kAdfStatus));
    const struct
    {
        std::vector<Status> failures;
        const char* schemes;
        Output answer;
    } cases[] = {
        {{}, "http", loaded},
        {{kCannotConnect}, "http https", loaded},
        {{kTimedOut, kCannotConnect}, "http https", failed(kCannotConnect)},
        {{401}, "http", failed(401)},
    };

    open();
    for (const auto& [failures, schemes, answer] : cases) {
        failPosts(failures);
        EXPECT_EQ(getJobString(NYX_PROPERTY_GET_ADF_STATUS), answer);
        EXPECT_EQ(postedWith("HttpPostType"), "GETADFSTATUS");
        EXPECT_EQ(takeSchemes(), schemes);
    }

    scanner.answer("post", "0\r\n");
    EXPECT_EQ(getJobString(NYX_PROPERTY_GET_ADF_STATUS), ok("<GetAdfStatus>0..</GetAdfStatus>"));
    // A reply cannot plant a property.
    scanner.answer("post", "0</GetAdfStatus><HttpPostSecureFlag>FALSE</HttpPostSecureFlag>");
    EXPECT_EQ(getJobString(NYX_PROPERTY_GET_ADF_STATUS), failed(ERROR_INVALID_PARAMETER));
    scanner.fail("open scanHttpPost", ERROR_BUSY);
    EXPECT_EQ(getJobString(NYX_PROPERTY_GET_ADF_STATUS), failed(ERROR_INVALID_PARAMETER));
    scanner.pass("open scanHttpPost");
    scanner.fail("open scanHttpPost", ERROR_BUSY);
    failPosts({kTimedOut});
    EXPECT_EQ(getJobString(NYX_PROPERTY_GET_ADF_STATUS), failed(kTimedOut));

    send(profileWith());
    for (const char* name : {"HttpPostType", "HttpPostSecureFlag", "GetAdfStatus"})
        EXPECT_EQ(postedWith(name), "-") << name;
}

TEST_F(ObjStoreScannerTest, APermanentProfileIsSentWholeWithTheHostsIdentity)
{
    registry::setValue(kSharedKey + "Settings", "UniqueId", REG_BINARY, asBytes("\x01\x12\x23\x34\x45\xAB"));
    open();
    const std::string name = std::string(3000, 'n') + "]]>&";
    EXPECT_EQ(setProfile("<TCPPORT>1</TCPPORT><NAME>" + name + "</NAME><B>2</B>"), ERROR_SUCCESS);
    EXPECT_EQ(scanner.last("post").bytes,
              "SCANTYPE=2&NAME=" + name + "&B=2&IPADDRESS=192.0.2.1&TCPPORT=61120&HOST_ID=0112233445ab");

    EXPECT_EQ(NyxSetStringScanner(client, kHandle, NYX_PROPERTY_SCAN_START, ""), ERROR_INVALID_PARAMETER);
}

TEST_F(ObjStoreScannerTest, LearnsTheSchemeFromWhatThePostsAnswer)
{
    const struct
    {
        std::vector<Status> failures;
        const char* schemes;
        Status result;
        const char* learned;
    } cases[] = {
        {{}, "http", 0, "-"},
        {{kTimedOut}, "http https", 0, "TRUE"},
        {{kCannotConnect, kTimedOut}, "http https http", 0, "FALSE"},
        {{kCannotConnect, kCannotConnect, kCannotConnect}, "http https http", ERROR_GEN_FAILURE, "-"},
        {{401}, "http https", 0, "TRUE"},
        {{401, 401}, "http https", ERROR_ACCESS_DENIED, "TRUE"},
        {{kTimedOut, kTimedOut, 401}, "http https http", ERROR_LOGON_FAILURE, "FALSE"},
        {{kBadCertificate}, "http", ERROR_NO_MATCH, "-"},
        {{401, kBadCertificate}, "http https", ERROR_NO_MATCH, "TRUE"},
        {{503, 503, 503}, "http https https https", 0, "TRUE"},
        {{kTimedOut, kTimedOut, 503}, "http https http https", 0, "TRUE"},
        {{404}, "http", 404, "-"},
    };

    for (const auto& [failures, schemes, result, learned] : cases) {
        SCOPED_TRACE(testing::PrintToString(failures));
        open();
        failPosts(failures);
        EXPECT_EQ(send(profileWith()), result == 0 ? ok(kPostAccepted) : failed(result));
        EXPECT_EQ(takeSchemes(), schemes);

        send(profileWith());
        EXPECT_EQ(postedWith("HttpPostSecureFlag"), learned);
        EXPECT_FALSE(scanner.connection("scanHttpPost").open);
    }
}

TEST_F(ObjStoreScannerTest, NoAnswersKeepItPostingForEver)
{
    open();
    scanner.fail("post https", kCannotConnect, kAlways);
    scanner.fail("post http", 503, kAlways);
    EXPECT_EQ(send(profileWith()), failed(ERROR_GEN_FAILURE));

    scanner.clearRules();
    scanner.fail("post", 503, kAlways);
    EXPECT_EQ(send(profileWith()), failed(ERROR_GEN_FAILURE));

    scanner.take();
    scanner.fail("open scanHttpPost", ERROR_BUSY);
    EXPECT_EQ(send(profileWith()), failed(ERROR_GEN_FAILURE));
    EXPECT_THAT(scanner.take(), ElementsAre("open scanHttpPost"));
}

TEST_F(ObjStoreScannerTest, HandsAProfilesSettingsToTheTransport)
{
    // The secure flag, user name, password, "any certificate" and "permanently".
    const std::pair<const char*, const char*> cases[] = {
        {"<Username>ann</Username><Password>a&amp;<![CDATA[<b]]></Password>", "TRUE ann a&<b - -"},
        {"<Username/><Password>pw</Password>", "TRUE ScanProfile pw - -"},
        {"<Username>ann</Username>", "- - - - -"},
        {"<Password>pw</Password>", "- - - - -"},
        {"<AcceptAnyCertificateFlag>false</AcceptAnyCertificateFlag>", "TRUE - - TRUE -"},
        {"<AcceptCertificateAlwaysFlag/>", "TRUE - - - TRUE"},
    };

    for (const auto& [elements, settings] : cases) {
        open();
        EXPECT_EQ(send(profileWith(elements) + '\0'), ok(kPostAccepted));
        EXPECT_EQ(scanner.last("post").bytes, "body");
        EXPECT_EQ(compose(postedWith("HttpPostSecureFlag"), ' ', postedWith("HttpPostUserName"), ' ',
                          postedWith("HttpPostPassword"), ' ', postedWith("HttpPostAcceptAnyCertificate"), ' ',
                          postedWith("HttpPostAcceptCertificatePermanently")),
                  settings);
    }

    // Credentials do not move a scanner that is known to answer only over HTTP.
    open();
    failPosts({kTimedOut, kTimedOut});
    send(profileWith());
    send(profileWith(cases[0].first));
    EXPECT_EQ(takeSchemes(), "http https http http");
}

TEST_F(ObjStoreScannerTest, WhatIsNoProfileIsACommand)
{
    open();
    for (const std::string request :
         {"<Profile version='2'><Data>x</Data></Profile>", "<Profile version='1'><Username/></Profile>",
          "<A><Profile version='1'><Data>x</Data></Profile></A>", "<Profile version='1'><Data>x</Data>"}) {
        EXPECT_EQ(send(request), ok(kEchoPrefix + request));
        EXPECT_EQ(scanner.last("raw").connection, "scanBidi");
    }
}

class LoggedObjStoreScannerTest : public ObjStoreScannerTest
{
protected:
    LoggedObjStoreScannerTest() { registry::switchLogOn(); }
};

TEST_F(LoggedObjStoreScannerTest, APasswordReachesNeitherLogNorStore)
{
    const std::string plain = makeXmlElement("Password", kSecret);
    const auto withUser = [](const std::string& password) {
        return profileWith(password + "<Username>ann</Username>");
    };

    open();
    for (const std::string& request : {
             withUser(plain),
             withUser(compose("<Password kind='a>b'\n>", kSecret, "</Password >")),
             withUser(compose("<Password><![CDATA[x</Password>", kSecret, "]]></Password>")),
             compose("<!DOCTYPE Profile [<!ENTITY p '", kSecret, "'>]>", withUser("<Password>&p;</Password>")),
             // These go as commands, and the scanner repeats them in its reply.
             compose("<Profile version='2'>", plain, "</Profile>"),
             compose("<Profile version='1'><Password><![CDATA[</Password>", kSecret),
         }) {
        EXPECT_EQ(send(request).status, ERROR_SUCCESS) << request;
    }
    scanner.answerRaw("raw", kSecret);
    EXPECT_EQ(send(plain), ok(kSecret));
    EXPECT_EQ(setProfile(plain), ERROR_SUCCESS);
    NyxSetJobStringScanner(client, kHandle, NYX_PROPERTY_SET_SCAN_PROFILE, withUser(plain).c_str());
    EXPECT_EQ(send("harmless"), ok("re:harmless"));
    EXPECT_EQ(NyxStartJobScanner(client, kHandle, withUser(plain).c_str()), ERROR_SUCCESS);

    const std::string log = sandbox.readLog();
    EXPECT_THAT(log, AllOf(Not(HasSubstr(kSecret)), Not(HasSubstr(bytesToHex(asBytes(kSecret))))));
    EXPECT_THAT(log, HasSubstr("scanProfile= " + withUser("<Password>***</Password>")));
    EXPECT_THAT(log, AllOf(HasSubstr("sent=" + bytesToHex(asBytes("harmless"))), HasSubstr("response=re:harmless")));
    EXPECT_THAT(registry::storedDevice("ScannerStore", kHandle).value(), Not(HasSubstr(kSecret)));
}

} // namespace
} // namespace tavdex::test
