#include "foundation/system/OsVersion.h"

#include "foundation/errors/Exception.h"
#include "foundation/system/Handles.h"

#include <utility>

namespace tavdex {
namespace {

constexpr DWORD kAnyPlatform = ~DWORD{0};

constexpr struct
{
    DWORD platform;
    DWORD major;
    DWORD minor;
    OsVersion::Family family;
} kReleases[] = {
    {VER_PLATFORM_WIN32_WINDOWS, 4, 0, OsVersion::Windows95},
    {kAnyPlatform, 4, 10, OsVersion::Windows98},
    {kAnyPlatform, 4, 90, OsVersion::WindowsMe},
    {VER_PLATFORM_WIN32_NT, 4, 0, OsVersion::WindowsNt4},
    {kAnyPlatform, 5, 0, OsVersion::Windows2000},
    {kAnyPlatform, 5, 1, OsVersion::WindowsXp},
    {kAnyPlatform, 5, 2, OsVersion::Server2003},
    {kAnyPlatform, 6, 0, OsVersion::WindowsVista},
    {kAnyPlatform, 6, 1, OsVersion::Windows7},
};

const OsVersion thisSystem;

} // namespace

OsVersion::OsVersion()
{
    const auto read = [this](DWORD size, const char* failureMessage) {
        version_.dwOSVersionInfoSize = size;
        if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version_)))
            throwLastError(failureMessage);
    };

    read(sizeof(OSVERSIONINFOA), "OsVersion::OsVersion(): GetVersionEx failed");
    if (isWin2000OrLater())
        read(sizeof(OSVERSIONINFOEXA), "OsVersion::OsVersion(): GetVersionEx failed with OSVERSIONINFOEX");
}

const OsVersion& OsVersion::getInstance()
{
    return thisSystem;
}

bool OsVersion::isNtAtLeast(DWORD major, DWORD minor) const
{
    return isNT() && std::pair(version_.dwMajorVersion, version_.dwMinorVersion) >= std::pair(major, minor);
}

OsVersion::Family OsVersion::getFamily() const
{
    for (const auto& release : kReleases) {
        if ((release.platform == kAnyPlatform || release.platform == version_.dwPlatformId) &&
            release.major == version_.dwMajorVersion && release.minor == version_.dwMinorVersion)
            return release.family;
    }
    return Other;
}

bool OsVersion::isWow64()
{
    BOOL wow64 = FALSE;
    if (HMODULE kernel = GetModuleHandleA("kernel32")) {
        if (auto* isWow64Process = findExport<decltype(IsWow64Process)>(kernel, "IsWow64Process"))
            isWow64Process(GetCurrentProcess(), &wow64);
    }
    return wow64 == TRUE;
}

} // namespace tavdex
