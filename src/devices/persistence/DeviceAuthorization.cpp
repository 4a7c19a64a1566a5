#include "devices/persistence/DeviceAuthorization.h"

#include "foundation/registry/Localize.h"
#include "foundation/registry/Settings.h"
#include "foundation/text/Text.h"
#include "foundation/text/XmlElements.h"

namespace tavdex {
namespace {

constexpr char kFilters[] = "Filters\\";
constexpr char kVid[] = "Vid";
constexpr char kPid[] = "Pid";

bool isFiltering()
{
    std::uint32_t filtering = 1;
    Settings().getOrCreateLong(kFilters, "Filtering", filtering, 1, Scope::Local);
    return filtering != 0;
}

std::vector<std::string> readList(Settings& settings, const char* name)
{
    std::vector<std::string> entries;
    settings.getStrings(concat(section::Runtime, name), entries, Scope::Local);
    return entries;
}

/// An id of the lists, read as if it followed "0x": an "x" within is a digit of no value.
std::uint32_t parseListedId(std::string_view text)
{
    return parseHex("x" + std::string(text));
}

/// The lists write their ids in hexadecimal, and devices theirs in decimal.
std::optional<std::pair<std::uint32_t, std::uint32_t>> readIds(std::string_view text,
                                                               std::uint32_t (*parse)(std::string_view))
{
    const auto vid = findXmlElement(text, kVid);
    const auto pid = findXmlElement(text, kPid);
    return vid && pid ? std::optional(std::pair(parse(*vid), parse(*pid))) : std::nullopt;
}

} // namespace

bool DeviceAuthorization::isAuthorized(const std::string& properties)
{
    if (!isVidPidAuthorized(properties))
        return false;
    const std::string deviceId(findXmlElement(properties, "1284DeviceId").value_or(""));
    return deviceId.empty() || isOemAuthorized(deviceId);
}

bool DeviceAuthorization::isVidPidAuthorized(const std::string& properties)
{
    load();
    if (!isFiltering())
        return true;

    const auto ids = readIds(properties, parseDecimal);
    if (!ids)
        return false;
    const auto [vid, pid] = *ids;
    return isVidAuthorized(vid) && (pid > boundaryPid_ || isIncluded(*ids)) && !isExcluded(*ids);
}

bool DeviceAuthorization::isOemAuthorized(const std::string& deviceId)
{
    std::uint32_t checkOem = 0;
    if (!isFiltering() || !Settings().getOrCreateLong(kFilters, "Oem", checkOem, 1, Scope::Local) || checkOem == 0)
        return true;
    return Localize::getInstance().matchesManufacturer(deviceId);
}

void DeviceAuthorization::load()
{
    clear();
    Settings settings;
    settings.getLong(section::Runtime, "BoundaryPid", boundaryPid_, Scope::Local);

    for (const std::string& entry : readList(settings, "Vids")) {
        if (const auto vid = findXmlElement(entry, kVid))
            addVid(parseListedId(*vid));
    }
    for (const std::string& entry : readList(settings, "VidPidInclusion")) {
        if (const auto ids = readIds(entry, parseListedId))
            addInclusion(*ids);
    }
    for (const std::string& entry : readList(settings, "VidPidExclusion")) {
        if (const auto ids = readIds(entry, parseListedId))
            addExclusion(*ids);
    }
}

void DeviceAuthorization::clear()
{
    exclusionList_.clear();
    inclusionList_.clear();
    vidList_.clear();
    boundaryPid_ = 0;
}

} // namespace tavdex
