#pragma once

namespace tavdex {

/// Each kind has its own store and its own session table.
enum class DeviceKind { Printer, Scanner, Hid, CardReader };

} // namespace tavdex
