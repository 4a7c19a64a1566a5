#include "foundation/com/Firewall.h"

#include "foundation/ScopeExit.h"
#include "foundation/com/Com.h"
#include "foundation/sync/Thread.h"

#include <netfw.h>

#include <algorithm>
#include <functional>
#include <string>

namespace tavdex {
namespace {

// The list of authorized applications

struct WorkerContext
{
    /// What to do with the current profile; may be empty.
    std::function<void(INetFwProfile&)> callback;
    bool profileObtained = false;
};

Status firewallProfileWorker(void* argument)
{
    auto* context = static_cast<WorkerContext*>(argument);
    if (!context)
        return ERROR_INVALID_PARAMETER;

    const ComApartment apartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ComPtr<INetFwMgr> manager;
    ComPtr<INetFwPolicy> policy;
    ComPtr<INetFwProfile> profile;
    if (!apartment.isUsable() || FAILED(createObject(__uuidof(NetFwMgr), CLSCTX_INPROC_SERVER, manager)))
        return ERROR_SUCCESS;
    if (FAILED(manager->get_LocalPolicy(Out(policy))))
        return ERROR_SUCCESS;
    if (FAILED(policy->get_CurrentProfile(Out(profile))))
        return ERROR_SUCCESS;

    context->profileObtained = true;
    if (context->callback)
        context->callback(*profile);
    return ERROR_SUCCESS;
}

Status withCurrentProfile(const OsVersion& os, std::function<void(INetFwProfile&)> callback)
{
    if (!isFirewallAvailable(os))
        return ERROR_NOT_SUPPORTED;

    WorkerContext context{std::move(callback)};
    RunnableFunction body(firewallProfileWorker, &context);
    Thread worker(body);
    worker.start();
    worker.wait(INFINITE);
    return context.profileObtained ? ERROR_SUCCESS : ERROR_INTERNAL_ERROR;
}

UniqueBstr pathOrHostProgram(std::wstring_view path)
{
    if (!path.empty())
        return makeBstr(path);
    constexpr DWORD kLongestPath = 1024;
    wchar_t host[kLongestPath];
    return makeBstr({host, GetModuleFileNameW(nullptr, host, kLongestPath)});
}

/// Answers what `use(applications, program)` does, or the failure that came before it.
template <class Use>
HRESULT withApplications(INetFwProfile& profile, std::wstring_view path, Use use)
{
    ComPtr<INetFwAuthorizedApplications> applications;
    if (const HRESULT result = profile.get_AuthorizedApplications(Out(applications)); FAILED(result))
        return result;
    const UniqueBstr program = pathOrHostProgram(path);
    return textOf(program).empty() ? E_OUTOFMEMORY : use(*applications, program.get());
}

// The rules

constexpr LONG kAnyProtocol = 256;

bool isSamePath(std::wstring_view left, std::wstring_view right)
{
    const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
    return std::ranges::equal(left, right, {}, lower, lower);
}

/// Calls `visit(rules, rule)` for each rule of the program, up to the first call that fails, its own included.
void forEachRuleOf(std::wstring_view path, const std::function<HRESULT(INetFwRules&, INetFwRule&)>& visit)
{
    // The rules that name no program are the system's rules for ports and services.
    if (path.empty())
        return;

    const ComApartment apartment(COINIT_APARTMENTTHREADED);
    ComPtr<INetFwPolicy2> policy;
    ComPtr<INetFwRules> rules;
    ComPtr<IUnknown> collection;
    ComPtr<IEnumVARIANT> enumerator;
    if (!apartment.isInitialized() || FAILED(createObject(__uuidof(NetFwPolicy2), CLSCTX_INPROC_SERVER, policy)))
        return;
    if (FAILED(policy->get_Rules(Out(rules))))
        return;
    if (FAILED(rules->get__NewEnum(Out(collection))))
        return;
    if (FAILED(queryInterface(*collection, enumerator)))
        return;

    for (;;) {
        VARIANT item{};
        const ScopeExit clearItem([&] { VariantClear(&item); });
        ULONG fetched = 0;
        if (enumerator->Next(1, &item, &fetched) != S_OK)
            return;

        const bool isObject = (V_VT(&item) == VT_DISPATCH || V_VT(&item) == VT_UNKNOWN) && V_UNKNOWN(&item);
        ComPtr<INetFwRule> rule;
        if (!isObject || FAILED(queryInterface(*V_UNKNOWN(&item), rule)))
            continue;

        UniqueBstr program;
        if (FAILED(rule->get_ApplicationName(Out(program))))
            return;
        if (isSamePath(textOf(program), path) && FAILED(visit(*rules, *rule)))
            return;
    }
}

} // namespace

bool isFirewallAvailable(const OsVersion& os)
{
    if (!os.isXpOrLater())
        return false;
    switch (os.getFamily()) {
    case OsVersion::WindowsXp:
        return os.getServicePackMajor() >= 2;
    case OsVersion::Server2003:
        return os.getServicePackMajor() >= 1;
    default:
        return true;
    }
}

bool isFirewallManagerAvailable(const OsVersion& os)
{
    return withCurrentProfile(os, nullptr) == ERROR_SUCCESS;
}

Status queryAuthorizedApplication(std::wstring_view path, bool& enabled, bool& found, const OsVersion& os)
{
    enabled = found = false;
    return withCurrentProfile(os, [&](INetFwProfile& profile) {
        ComPtr<INetFwAuthorizedApplication> entry;
        const HRESULT lookUp = withApplications(
            profile, path, [&](auto& applications, BSTR program) { return applications.Item(program, Out(entry)); });
        found = SUCCEEDED(lookUp) && entry;
        VARIANT_BOOL on = VARIANT_FALSE;
        enabled = found && SUCCEEDED(entry->get_Enabled(&on)) && on;
    });
}

Status removeAuthorizedApplication(std::wstring_view path, const OsVersion& os)
{
    HRESULT removal = S_OK;
    const Status status = withCurrentProfile(os, [&](INetFwProfile& profile) {
        removal = withApplications(profile, path,
                                   [](auto& applications, BSTR program) { return applications.Remove(program); });
    });
    return status != ERROR_SUCCESS ? status : toStatus(removal);
}

Status isApplicationAuthorized(std::wstring_view path, bool& enabled, bool& found, const OsVersion& os)
{
    if (!os.isVistaOrLater())
        return queryAuthorizedApplication(path, enabled, found, os);

    enabled = found = false;
    forEachRuleOf(path, [&](INetFwRules&, INetFwRule& rule) {
        LONG protocol = 0;
        if (const HRESULT result = rule.get_Protocol(&protocol); FAILED(result) || protocol != kAnyProtocol)
            return result;
        found = true;

        VARIANT_BOOL on = VARIANT_FALSE;
        const HRESULT result = rule.get_Enabled(&on);
        enabled = enabled || (SUCCEEDED(result) && on);
        return result;
    });
    return ERROR_SUCCESS;
}

Status removeFirewallRules(std::wstring_view path, const OsVersion& os)
{
    if (!os.isVistaOrLater())
        return removeAuthorizedApplication(path, os);

    forEachRuleOf(path, [](INetFwRules& rules, INetFwRule& rule) {
        UniqueBstr name;
        const HRESULT result = rule.get_Name(Out(name));
        return FAILED(result) ? result : rules.Remove(name.get());
    });
    return ERROR_SUCCESS;
}

} // namespace tavdex
