#include "foundation/system/Paths.h"

#include "foundation/text/Text.h"

namespace tavdex {

std::string getAllUsersProfileDirectory()
{
    constexpr char kDirectory[] = "%ALLUSERSPROFILE%\\";
    const DWORD size = ExpandEnvironmentStringsA(kDirectory, nullptr, 0);
    std::string directory(size, '\0');
    if (size == 0 || ExpandEnvironmentStringsA(kDirectory, directory.data(), size) == 0)
        return {};
    // A variable that is not set stays as it was written, which would make a relative path of the log's.
    const std::string_view expanded = untilZero(directory);
    return expanded == kDirectory ? std::string() : std::string(expanded);
}

std::string getModuleFileName(HMODULE module)
{
    char path[MAX_PATH + 1];
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    // A path that was cut names some other file.
    return {path, length < sizeof path ? length : 0};
}

} // namespace tavdex
