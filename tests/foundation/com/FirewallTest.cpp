// In the C view of COM an interface is a table of functions, so a fake fills in just the few that are called.
#define CINTERFACE

#include "foundation/WindowsVersion.h"
#include "foundation/com/Firewall.h"

#include <gmock/gmock.h>

#include <netfw.h>

#include <array>
#include <cstring>
#include <list>

namespace tavdex::test {
namespace {

using testing::ElementsAre;

constexpr CLSID kPolicyClass = {0xE2B3C97F, 0x6AE1, 0x41AC, {0x81, 0x7A, 0xF6, 0xF9, 0x21, 0x66, 0xD7, 0xDD}};
constexpr LONG kAny = 256;
constexpr LONG kTcp = 6;
constexpr wchar_t kProgram[] = L"C:\\Apps\\Scan.exe";

/// Of all the fakes together.
int references = 0;

/// A COM object that is asked for its one interface only. Its functions answer E_NOTIMPL until they are filled in.
template <class Interface>
struct Fake : Interface
{
    Fake()
    {
        std::array<HRESULT (*)(), sizeof table / sizeof(void*)> functions;
        functions.fill([] { return E_NOTIMPL; });
        std::memcpy(&table, functions.data(), sizeof table);

        table.QueryInterface = [](Interface* self, REFIID, void** out) {
            return static_cast<Fake*>(self)->handOut(out);
        };
        table.AddRef = [](Interface*) -> ULONG { return ++references; };
        table.Release = [](Interface*) -> ULONG { return --references; };
        this->lpVtbl = &table;
    }

    template <class Pointer>
    HRESULT handOut(Pointer* out)
    {
        ++references;
        *out = reinterpret_cast<Pointer>(this);
        return S_OK;
    }

    std::remove_cvref_t<decltype(*Interface::lpVtbl)> table;
};

struct FakeRule : Fake<INetFwRule>
{
    FakeRule(const wchar_t* name, const wchar_t* program, LONG protocol, bool enabled)
        : name(name), program(program), protocol(protocol), enabled(enabled)
    {
        static constexpr auto of = [](INetFwRule* rule) { return static_cast<FakeRule*>(rule); };
        table.get_Name = [](auto* rule, BSTR* out) { return *out = SysAllocString(of(rule)->name), S_OK; };
        table.get_ApplicationName = [](auto* rule, BSTR* out) {
            return *out = SysAllocString(of(rule)->program), S_OK;
        };
        table.get_Protocol = [](auto* rule, LONG* out) { return *out = of(rule)->protocol, S_OK; };
        table.get_Enabled = [](auto* rule, VARIANT_BOOL* out) {
            return *out = of(rule)->enabled ? VARIANT_TRUE : VARIANT_FALSE, S_OK;
        };
    }

    const wchar_t* name;
    const wchar_t* program;
    LONG protocol;
    bool enabled;
};

/// Registers a firewall policy of the test's own in the test's apartment.
class FirewallRulesTest : public testing::Test
{
protected:
    FirewallRulesTest()
    {
        self = this;
        factory_.table.CreateInstance = [](auto*, IUnknown*, REFIID, void** out) { return self->policy_.handOut(out); };
        policy_.table.get_Rules = [](auto*, INetFwRules** out) { return self->collection_.handOut(out); };
        collection_.table.get__NewEnum = [](auto*, IUnknown** out) {
            ++self->walks;
            self->next_ = self->rules.begin();
            return self->enumerator_.handOut(out);
        };
        collection_.table.Remove = [](auto*, BSTR name) {
            self->removed.emplace_back(name);
            return self->removal;
        };
        enumerator_.table.Next = [](auto*, ULONG, VARIANT* item, ULONG*) {
            if (self->next_ == self->rules.end())
                return S_FALSE;
            V_VT(item) = VT_DISPATCH;
            return self->next_++->handOut(&V_DISPATCH(item));
        };

        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        EXPECT_EQ(CoRegisterClassObject(kPolicyClass, reinterpret_cast<IUnknown*>(&factory_), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &registration_),
                  S_OK);
    }

    ~FirewallRulesTest() override
    {
        EXPECT_EQ(CoRevokeClassObject(registration_), S_OK);
        CoUninitialize();
        EXPECT_EQ(references, 0);
    }

    static std::string standingOf(const wchar_t* program)
    {
        bool enabled = true;
        bool found = true;
        EXPECT_EQ(isApplicationAuthorized(program, enabled, found), ERROR_SUCCESS);
        return std::string(found ? "found" : "not found") + (enabled ? ", enabled" : "");
    }

    std::list<FakeRule> rules;
    std::vector<std::wstring> removed;
    HRESULT removal = S_OK;
    int walks = 0;

private:
    static inline FirewallRulesTest* self;

    Fake<IClassFactory> factory_;
    Fake<INetFwPolicy2> policy_;
    Fake<INetFwRules> collection_;
    Fake<IEnumVARIANT> enumerator_;
    std::list<FakeRule>::iterator next_;
    DWORD registration_ = 0;
};

TEST_F(FirewallRulesTest, OnlyTheProgramsRulesForAnyProtocolAuthorizeIt)
{
    rules.emplace_back(L"other", L"C:\\Apps\\Other.exe", kAny, true);
    rules.emplace_back(L"tcp", kProgram, kTcp, true);
    EXPECT_EQ(standingOf(kProgram), "not found");

    rules.emplace_back(L"off", L"c:\\apps\\SCAN.EXE", kAny, false);
    EXPECT_EQ(standingOf(kProgram), "found");

    rules.emplace_front(L"on", kProgram, kAny, true);
    EXPECT_EQ(standingOf(kProgram), "found, enabled");
}

TEST_F(FirewallRulesTest, RemovesTheProgramsRulesUpToTheFirstFailure)
{
    rules.emplace_back(L"port", nullptr, kTcp, true);
    rules.emplace_back(L"tcp", L"c:\\apps\\SCAN.EXE", kTcp, true);
    rules.emplace_back(L"longer", L"C:\\Apps\\Scan.exe.bak", kAny, true);
    rules.emplace_back(L"any", kProgram, kAny, false);
    EXPECT_EQ(removeFirewallRules(kProgram), ERROR_SUCCESS);
    EXPECT_THAT(std::exchange(removed, {}), ElementsAre(L"tcp", L"any"));

    removal = E_ACCESSDENIED;
    EXPECT_EQ(removeFirewallRules(kProgram), ERROR_SUCCESS);
    EXPECT_THAT(removed, ElementsAre(L"tcp"));
}

TEST_F(FirewallRulesTest, AnEmptyPathDoesNotMatchTheRulesThatNameNoProgram)
{
    rules.emplace_back(L"service", nullptr, kAny, true);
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
    EXPECT_EQ(walks, 0);
}

TEST(FirewallTest, CameWithCertainServicePacks)
{
    const std::pair<OsVersion, bool> cases[] = {
        {windowsVersion(5, 0, 4), false}, {windowsVersion(5, 1, 1), false}, {windowsVersion(5, 1, 2), true},
        {windowsVersion(5, 2, 0), false}, {windowsVersion(5, 2, 1), true},  {windowsVersion(6, 0), true},
        {windowsVersion(10, 0), true},
    };
    for (const auto& [os, available] : cases) {
        SCOPED_TRACE(testing::Message() << os.getMajorVersion() << '.' << os.getMinorVersion());
        EXPECT_EQ(isFirewallAvailable(os), available);
        EXPECT_EQ(isFirewallManagerAvailable(os), available);
        EXPECT_EQ(removeFirewallRules(kProgram, os) == ERROR_NOT_SUPPORTED, !available);
    }
}

TEST(FirewallTest, LeavesTheCallersMultithreadedApartmentStanding)
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_TRUE(isFirewallManagerAvailable());
    EXPECT_EQ(removeFirewallRules(kProgram), ERROR_SUCCESS);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
}

} // namespace
} // namespace tavdex::test
