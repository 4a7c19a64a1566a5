#pragma once

#include <windows.h>

#include <string>

namespace tavdex {

/// With a closing backslash; empty when the system cannot tell.
std::string getAllUsersProfileDirectory();

/// The full file name of a module, or of the host program for null; empty when the system cannot tell.
std::string getModuleFileName(HMODULE module);

} // namespace tavdex
