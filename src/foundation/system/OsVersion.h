#pragma once

#include <windows.h>

#include <cstdint>

namespace tavdex {

/// Which Windows this is. The process's instance is read when the library loads and never changes.
class OsVersion
{
public:
    enum Family : std::uint32_t {
        Other,
        Windows95,
        Windows98,
        WindowsMe,
        WindowsNt4,
        Windows2000,
        WindowsXp,
        Server2003,
        WindowsVista,
        Windows7,
    };

    /// Asks the system.
    OsVersion();
    explicit OsVersion(const OSVERSIONINFOEXA& version) : version_(version) {}

    static const OsVersion& getInstance();

    bool isWin9x() const { return version_.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS; }
    bool isNT() const { return version_.dwPlatformId == VER_PLATFORM_WIN32_NT; }
    bool isWin2000OrLater() const { return isNtAtLeast(5, 0); }
    bool isXpOrLater() const { return isNtAtLeast(5, 1); }
    bool isVistaOrLater() const { return isNtAtLeast(6, 0); }
    std::uint32_t getMajorVersion() const { return version_.dwMajorVersion; }
    std::uint32_t getMinorVersion() const { return version_.dwMinorVersion; }
    std::uint16_t getServicePackMajor() const { return version_.wServicePackMajor; }
    Family getFamily() const;
    static bool isWow64();

private:
    bool isNtAtLeast(DWORD major, DWORD minor) const;

    OSVERSIONINFOEXA version_{};
};

} // namespace tavdex
