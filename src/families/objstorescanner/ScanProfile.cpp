#include "families/objstorescanner/ScanProfile.h"

#include "foundation/com/MsXml.h"
#include "foundation/errors/Exception.h"
#include "foundation/text/Text.h"

namespace tavdex {
namespace {

std::string pathOf(std::string_view element)
{
    return concat("Profile[@version='1']/", element);
}

} // namespace

bool ScanProfile::parse(std::string_view request)
{
    // Most requests are binary commands, for which COM need not be started.
    if (!contains(request, "<Profile"))
        return false;

    bool hasData = false;
    try {
        // Clients written in C count the terminating zero in.
        const MsXml xml(untilZero(request));
        hasData = xml.getValue(pathOf("Data"), data_) == ERROR_SUCCESS;

        if (xml.exists(pathOf("Username")) && xml.exists(pathOf("Password"))) {
            xml.getValue(pathOf("Username"), userName_);
            xml.getValue(pathOf("Password"), password_);
            if (userName_.empty() && !password_.empty())
                userName_ = "ScanProfile";
        }

        acceptAnyCertificate_ = xml.exists(pathOf("AcceptAnyCertificateFlag"));
        acceptCertificateAlways_ = xml.exists(pathOf("AcceptCertificateAlwaysFlag"));
    } catch (const Win32Exception&) {
        // What has been read so far stands.
    }
    return hasData;
}

} // namespace tavdex
