#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace tavdex {

/// Decides whether this installation supports a device, by its USB ids and by the manufacturer in its IEEE-1284 id. The
/// lists and switches are local settings that the installer wrote; every decision reads them afresh.
class DeviceAuthorization
{
public:
    virtual ~DeviceAuthorization() = default;
    virtual bool isAuthorized(const std::string& properties);
    virtual void load();

private:
    using VidPid = std::pair<std::uint32_t, std::uint32_t>;

    bool isVidPidAuthorized(const std::string& properties);
    static bool isOemAuthorized(const std::string& deviceId);
    bool isVidAuthorized(std::uint32_t vid) const { return vidList_.contains(vid); }
    bool isIncluded(VidPid ids) const { return inclusionList_.contains(ids); }
    bool isExcluded(VidPid ids) const { return exclusionList_.contains(ids); }

    void clear();
    void addVid(std::uint32_t vid) { vidList_.insert(vid); }
    void addInclusion(VidPid ids) { inclusionList_.insert(ids); }
    void addExclusion(VidPid ids) { exclusionList_.insert(ids); }

    std::set<VidPid> exclusionList_;
    std::set<VidPid> inclusionList_;
    std::set<std::uint32_t> vidList_;
    /// Product ids up to this one must be in the inclusion list.
    std::uint32_t boundaryPid_ = 0;
};

} // namespace tavdex
