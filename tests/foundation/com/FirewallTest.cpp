/*
 * Checks how firewall rules decide whether a program is authorized, which rules are removed for
 * it, and on which Windows versions the functions work at all. The tests of the rules fill the
 * list `rules` that they inherit from FakeFirewall, call the functions and read back `removed` or
 * `walks`. The last two tests use no fixture and so run without that fake.
 */
#include "foundation/WindowsVersion.h"
#include "foundation/com/Firewall.h"
#include "support/FakeFirewall.h"

namespace tavdex::test {
namespace {

using testing::ElementsAre;

constexpr LONG kTcp = 6;
constexpr wchar_t kProgram[] = L"C:\\Apps\\Scan.exe";

class FirewallRulesTest : public testing::Test, protected FakeFirewall
{
protected:
    // Both flags start as true, so "not found" without ", enabled" shows that the call has cleared
    // them and not merely left them alone.
    static std::string standingOf(const wchar_t* program)
    {
        bool enabled = true;
        bool found = true;
        EXPECT_EQ(isApplicationAuthorized(program, enabled, found), ERROR_SUCCESS);
        return std::string(found ? "found" : "not found") + (enabled ? ", enabled" : "");
    }
};

TEST_F(FirewallRulesTest, OnlyTheProgramsRulesForAnyProtocolAuthorizeIt)
{
    rules.emplace_back(L"other", L"C:\\Apps\\Other.exe", kAnyProtocol, true);
    rules.emplace_back(L"tcp", kProgram, kTcp, true);
    EXPECT_EQ(standingOf(kProgram), "not found");

    // The path differs from kProgram in letter case only and still matches; the rule is switched
    // off, so it is found but not enabled.
    rules.emplace_back(L"off", L"c:\\apps\\SCAN.EXE", kAnyProtocol, false);
    EXPECT_EQ(standingOf(kProgram), "found");

    // With the enabled rule in front, a walk that let a later match overwrite the answer would end
    // with "found" alone.
    rules.emplace_front(L"on", kProgram, kAnyProtocol, true);
    EXPECT_EQ(standingOf(kProgram), "found, enabled");
}

TEST_F(FirewallRulesTest, RemovesTheProgramsRulesUpToTheFirstFailure)
{
    rules.emplace_back(L"port", nullptr, kTcp, true);
    rules.emplace_back(L"tcp", L"c:\\apps\\SCAN.EXE", kTcp, true);
    rules.emplace_back(L"longer", L"C:\\Apps\\Scan.exe.bak", kAnyProtocol, true);
    rules.emplace_back(L"any", kProgram, kAnyProtocol, false);
    // Removal takes the program's rules for one protocol too, unlike the authorization above. The
    // rule without a program and the one whose path merely begins like kProgram stay.
    EXPECT_EQ(removeFirewallRules(kProgram), ERROR_SUCCESS);
    EXPECT_THAT(std::exchange(removed, {}), ElementsAre(L"tcp", L"any"));

    // Now each removal fails. `removed` then holds the attempt at "tcp" but none at "any", so the
    // walk ended there, and the caller still gets ERROR_SUCCESS.
    removal = E_ACCESSDENIED;
    EXPECT_EQ(removeFirewallRules(kProgram), ERROR_SUCCESS);
    EXPECT_THAT(removed, ElementsAre(L"tcp"));
}

TEST_F(FirewallRulesTest, AnEmptyPathDoesNotMatchTheRulesThatNameNoProgram)
{
    // A null program read as an empty text would equal the empty path, and the rule of a service
    // would then authorize or be removed.
    rules.emplace_back(L"service", nullptr, kAnyProtocol, true);
    EXPECT_EQ(standingOf(L""), "not found");
    EXPECT_EQ(removeFirewallRules(L""), ERROR_SUCCESS);
    EXPECT_THAT(removed, ElementsAre());
}

TEST_F(FirewallRulesTest, BeforeVistaTheListOfApplicationsDecidesAndNotTheRules)
{
    const OsVersion xp = windowsVersion(5, 1, 2);
    bool enabled = true;
    bool found = true;
    EXPECT_EQ(isApplicationAuthorized(kProgram, enabled, found, xp), ERROR_SUCCESS);
    removeFirewallRules(kProgram, xp);
    // Neither call has walked through the rules on version 5.1; the flags are not compared here.
    EXPECT_EQ(walks, 0);
}

TEST(FirewallTest, CameWithCertainServicePacks)
{
    // Version 5.1 needs service pack 2 and 5.2 needs service pack 1, while 6.0 and 10.0 need none
    // and 5.0 fails even with its fourth.
    const std::pair<OsVersion, bool> cases[] = {
        {windowsVersion(5, 0, 4), false}, {windowsVersion(5, 1, 1), false}, {windowsVersion(5, 1, 2), true},
        {windowsVersion(5, 2, 0), false}, {windowsVersion(5, 2, 1), true},  {windowsVersion(6, 0), true},
        {windowsVersion(10, 0), true},
    };
    for (const auto& [os, available] : cases) {
        SCOPED_TRACE(testing::Message() << os.getMajorVersion() << '.' << os.getMinorVersion());
        EXPECT_EQ(isFirewallAvailable(os), available);
        EXPECT_EQ(isFirewallManagerAvailable(os), available);
        // Holds only if ERROR_NOT_SUPPORTED comes exactly where the firewall is missing; other
        // codes are not told apart.
        EXPECT_EQ(removeFirewallRules(kProgram, os) == ERROR_NOT_SUPPORTED, !available);
    }
}

TEST(FirewallTest, LeavesTheCallersMultithreadedApartmentStanding)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_TRUE(isFirewallManagerAvailable());
    EXPECT_EQ(removeFirewallRules(kProgram), ERROR_SUCCESS);
    // COM refuses the other kind of apartment only while the thread is still in the first, so the
    // calls above have not left it. A refused call needs no CoUninitialize, which is why one is
    // enough.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
}

} // namespace
} // namespace tavdex::test
