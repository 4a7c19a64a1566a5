#pragma once

// What the classes of registry keys share in reading a value. Each throws in its own name.

#include "foundation/errors/Exception.h"

#include <windows.h>

namespace tavdex {

[[noreturn]] inline void throwUnreadable(const std::string& message, LSTATUS result, bool rightType,
                                         SourceLocation where = {})
{
    throwWin32(rightType ? message : message + " : incorrect value type", result, where);
}

/// False when there is no such value. The message of any other failure begins with `operation`.
inline bool queryLongValue(const char* operation, HKEY key, const std::string& name, std::uint32_t& value,
                           SourceLocation where = {})
{
    DWORD type = REG_NONE;
    DWORD number = 0;
    DWORD size = sizeof number;
    const LSTATUS result = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
    if (result == ERROR_FILE_NOT_FOUND)
        return false;
    if (result != ERROR_SUCCESS || type != REG_DWORD)
        throwUnreadable(operation + name, result, type == REG_DWORD, where);
    value = number;
    return true;
}

} // namespace tavdex
