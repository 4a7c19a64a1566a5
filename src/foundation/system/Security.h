#pragma once

#include "foundation/Types.h"
#include "foundation/system/Handles.h"
#include "foundation/system/OsVersion.h"

#include <vector>

namespace tavdex {

/// The security of a new object. Outside the NT family there is none, and objects get the default.
class Security : NonCopyable
{
public:
    virtual ~Security() = 0;
    /// What the call that creates the object takes. Valid as long as this object.
    virtual SECURITY_ATTRIBUTES* getSecurityAttributes();
    /// Give an existing object the same access list.
    virtual void doApply(HANDLE kernelObject);
    virtual void doApply(HKEY key);

protected:
    explicit Security(const OsVersion& os) : isNT_(os.isNT()) {}

    bool isNT() const { return isNT_; }
    void setDescriptor(SECURITY_DESCRIPTOR* descriptor) { attributes_.lpSecurityDescriptor = descriptor; }

private:
    SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    bool isNT_;
};

/// Full access for Everyone: processes of different users share the library's log, mutexes and registry keys.
class SecurityEveryone : public Security
{
public:
    explicit SecurityEveryone(bool containerInherit, const OsVersion& os = OsVersion::getInstance());

private:
    void setSecurityIdEveryone();

    SECURITY_DESCRIPTOR descriptor_{};
    std::vector<std::uint8_t> acl_;
    Unique<PSID, FreeSid> everyone_;
};

} // namespace tavdex
