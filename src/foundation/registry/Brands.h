#pragma once

// Product data: the brands under which the library ships. The first two letters of the local id choose the brand.

#include <cstdint>

namespace tavdex::brands {

struct Row
{
    char code[3];
    char registryFolder[33];
    std::uint32_t flag;
    /// As the brand's devices report it. An empty name accepts every device.
    char manufacturer[20];
};

/// Scanned in order. A brand has one row for each product line.
inline constexpr Row kTable[] = {
    {"vx", "Veltrax", 0, "Veltrax"},         {"vx", "Veltrax", 0, "VTX Imaging"},
    {"vl", "Veltrax Laser", 1, "Veltrax"},   {"gn", "Generic Imaging", 1, "Generic"},
    {"qo", "Quorvane", 1, "Quorvane"},       {"qo", "Quorvane Office", 1, "QV Office"},
    {"qo", "Quorvane Photo", 0, "QV Photo"}, {"ab", "Abrendo", 0, "Abrendo"},
    {"bz", "Bezmoor", 0, "Bezmoor"},         {"cy", "Cyndrel", 1, "Cyndrel"},
    {"dw", "Dwenlow", 0, "Dwenlow"},         {"dw", "Dwenlow", 0, "DWL Print"},
    {"ek", "Ekkerby", 0, "Ekkerby"},         {"fy", "Fyndral", 1, "Fyndral"},
    {"hu", "Hulvex", 0, "Hulvex"},           {"ix", "Ixmarrow", 0, "Ixmarrow"},
    {"jo", "Jorvelle", 1, "Jorvelle"},       {"jo", "Jorvelle", 1, "JVL Systems"},
    {"ky", "Kyrrowen", 0, "Kyrrowen"},       {"mu", "Murvane", 0, "Murvane"},
    {"ny", "Nyssock", 1, "Nyssock"},         {"ob", "Obrellin", 0, "Obrellin"},
    {"pw", "Pwellic", 0, "Pwellic"},         {"ru", "Ruskelm", 1, "Ruskelm"},
    {"sy", "Syvander", 0, "Syvander"},       {"ul", "Ulmbrace", 0, "Ulmbrace"},
    {"wy", "Wyndolf", 1, "Wyndolf"},         {"yo", "Yorrisk Service", 0, ""},
};

/// For a local id that matches no row.
inline constexpr char kFallbackFolder[] = "Veltrax Tools";

/// The maker's laser line also takes the devices of the maker of its engines.
inline constexpr char kLaserCode[] = "vl";
inline constexpr char kLaserEngineMaker[] = "Brixelo";

/// The generic brand takes every device but those of one OEM brand.
inline constexpr char kGenericCode[] = "gn";
inline constexpr char kExcludedOemBrand[] = "Quorvane";

} // namespace tavdex::brands
