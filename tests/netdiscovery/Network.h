#pragma once

// The network that with-devices.py lays out for the whole test run.

namespace tavdex::test {

inline constexpr char kHostAddress[] = "198.51.100.1";
inline constexpr char kTwainDevice[] = "198.51.100.10";
inline constexpr char kPlainDevice[] = "198.51.100.11";
inline constexpr char kAbsentDevice[] = "198.51.100.99";

} // namespace tavdex::test
