#pragma once

#include "foundation/Types.h"
#include "foundation/system/Handles.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tavdex::test {

// Where tvdxcore.dll keeps things, below HKEY_LOCAL_MACHINE.
inline const std::string kBrandKey = "Software\\Veltrax Tools";
inline const std::string kLocalKey = kBrandKey + "\\Nyx\\Local\\tvdx\\";
inline const std::string kSharedKey = kBrandKey + "\\Nyx\\Shared\\";

/// An empty HKEY_LOCAL_MACHINE and an empty all-users profile directory for one test and its child processes, so that
/// tests can run side by side.
class Sandbox : NonCopyable
{
public:
    Sandbox();
    ~Sandbox();

    const std::filesystem::path& directory() const { return directory_; }

    /// The whole of a log file in that directory; empty when there is none.
    std::string readLog(const std::string& fileName = "tvdx.log") const;

private:
    std::string name_;
    bool inherited_;
    std::filesystem::path directory_;
    UniqueKey machine_;
};

/// The registry as an installer or an onlooker sees it: by the system's own calls. Setters create the key.
namespace registry {

void createKey(const std::string& path);
bool keyExists(const std::string& path);
void setValue(const std::string& path, const std::string& name, DWORD type, Bytes bytes);
void setLong(const std::string& path, const std::string& name, std::uint32_t value);
void setText(const std::string& path, const std::string& name, const std::string& text);
std::optional<std::uint32_t> getLong(const std::string& path, const std::string& name);
std::optional<std::string> getText(const std::string& path, const std::string& name);

/// Into a store such as "HidStore", under the handle that the properties name.
void storeDevice(const std::string& store, const std::string& properties);
std::optional<std::string> storedDevice(const std::string& store, DeviceHandle handle);

/// The settings without which the library offers no card reports.
void offerCardReports();

/// Every level, and lines without the time. Call it before the library starts.
void switchLogOn();

} // namespace registry
} // namespace tavdex::test
