#pragma once

// In the C view of COM an interface is a table of functions, so a fake fills in just the few that are called. No other
// header may bring in COM before this one.
#define CINTERFACE

#include "foundation/Types.h"

#include <gmock/gmock.h>

#include <netfw.h>

#include <array>
#include <cstring>
#include <list>

namespace tavdex::test {

inline constexpr LONG kAnyProtocol = 256;

/// Of all the fakes together.
inline int comReferences = 0;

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
        table.AddRef = [](Interface*) -> ULONG { return ++comReferences; };
        table.Release = [](Interface*) -> ULONG { return --comReferences; };
        this->lpVtbl = &table;
    }

    template <class Pointer>
    HRESULT handOut(Pointer* out)
    {
        ++comReferences;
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

/// Registers a firewall policy of the test's own in the test's apartment, for its scope.
class FakeFirewall : NonCopyable
{
public:
    FakeFirewall()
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

    ~FakeFirewall()
    {
        EXPECT_EQ(CoRevokeClassObject(registration_), S_OK);
        CoUninitialize();
        EXPECT_EQ(comReferences, 0);
    }

    std::list<FakeRule> rules;
    std::vector<std::wstring> removed;
    HRESULT removal = S_OK;
    int walks = 0;

private:
    static constexpr CLSID kPolicyClass = {
        0xE2B3C97F, 0x6AE1, 0x41AC, {0x81, 0x7A, 0xF6, 0xF9, 0x21, 0x66, 0xD7, 0xDD}};
    static inline FakeFirewall* self;

    Fake<IClassFactory> factory_;
    Fake<INetFwPolicy2> policy_;
    Fake<INetFwRules> collection_;
    Fake<IEnumVARIANT> enumerator_;
    std::list<FakeRule>::iterator next_;
    DWORD registration_ = 0;
};

} // namespace tavdex::test
