#include "foundation/system/Security.h"

#include "foundation/errors/Exception.h"

#include <aclapi.h>

namespace tavdex {

Security::~Security() = default;

SECURITY_ATTRIBUTES* Security::getSecurityAttributes()
{
    return &attributes_;
}

void Security::doApply(HANDLE kernelObject)
{
    if (isNT_ && !SetKernelObjectSecurity(kernelObject, DACL_SECURITY_INFORMATION, attributes_.lpSecurityDescriptor))
        throwLastError("Security::doApply() SetKernelObjectSecurity failed ");
}

void Security::doApply(HKEY key)
{
    if (!isNT_)
        return;

    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* acl = nullptr;
    if (!GetSecurityDescriptorDacl(attributes_.lpSecurityDescriptor, &present, &acl, &defaulted))
        throwLastError("Security::doApply() GetSecurityDescriptorDacl failed ");

    const DWORD result =
        SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, acl, nullptr);
    if (result != ERROR_SUCCESS)
        throwWin32("Security::doApply() SetSecurityInfo failed ", result);
}

SecurityEveryone::SecurityEveryone(bool containerInherit, const OsVersion& os) : Security(os)
{
    if (!isNT())
        return;

    constexpr char kFailure[] = "SecurityEveryone::SecurityEveryone() InitializeSecurityDescriptor failed";
    if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION))
        throwLastError(kFailure);

    setSecurityIdEveryone();
    if (!IsValidSid(everyone_.get()))
        throwLastError("SecurityEveryone::SecurityEveryone() IsValidSid failed");

    const DWORD size = sizeof(ACL) + offsetof(ACCESS_ALLOWED_ACE, SidStart) + GetLengthSid(everyone_.get());
    acl_.resize(size);
    auto* acl = reinterpret_cast<ACL*>(acl_.data());
    const DWORD inheritance = containerInherit ? CONTAINER_INHERIT_ACE : 0;
    if (!InitializeAcl(acl, size, ACL_REVISION) ||
        !AddAccessAllowedAceEx(acl, ACL_REVISION, inheritance, GENERIC_ALL, everyone_.get()) ||
        !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE))
        throwLastError(kFailure);

    setDescriptor(&descriptor_);
}

void SecurityEveryone::setSecurityIdEveryone()
{
    SID_IDENTIFIER_AUTHORITY world = {SECURITY_WORLD_SID_AUTHORITY};
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, Out(everyone_)))
        throwLastError("SecurityEveryone::setSecurityIdEveryone() AllocateAndInitializeSid failed");
}

} // namespace tavdex
