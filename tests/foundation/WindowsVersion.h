/*
 * Builds an OsVersion from plain numbers, so that a test can choose the Windows release; fields
 * without a parameter stay zero.
 */
#pragma once

#include "foundation/system/OsVersion.h"

namespace tavdex::test {

inline OsVersion windowsVersion(DWORD major, DWORD minor, WORD servicePack = 0, DWORD platform = VER_PLATFORM_WIN32_NT)
{
    OSVERSIONINFOEXA version{};
    version.dwPlatformId = platform;
    version.dwMajorVersion = major;
    version.dwMinorVersion = minor;
    version.wServicePackMajor = servicePack;
    return OsVersion(version);
}

} // namespace tavdex::test
