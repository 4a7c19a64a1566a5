#pragma once

#include <cstdint>

namespace tavdex {

/// Whose a setting is.
enum class Scope : std::uint32_t {
    Local,  ///< of this copy of the library, by its local id
    Shared, ///< of all copies of the brand
    Temporary,
};

/// The sections that several parts of the library read.
namespace section {
inline constexpr char Settings[] = "Settings\\";
inline constexpr char Runtime[] = "Runtime\\";
inline constexpr char LocalTransports[] = "Transports\\Local";
inline constexpr char NetworkTransports[] = "Transports\\Network";
inline constexpr char PrinterStore[] = "PrinterStore";
inline constexpr char ScannerStore[] = "ScannerStore";
inline constexpr char HidStore[] = "HidStore";
inline constexpr char CardReaderStore[] = "CardReaderStore";
} // namespace section

} // namespace tavdex
