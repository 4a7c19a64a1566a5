// The half of Exception.h that needs Windows.

#include "foundation/errors/Exception.h"

#include <windows.h>

namespace tavdex {

static_assert(status::Success == ERROR_SUCCESS && status::InvalidFunction == ERROR_INVALID_FUNCTION &&
              status::OutOfMemory == ERROR_OUTOFMEMORY && status::InvalidData == ERROR_INVALID_DATA &&
              status::InvalidParameter == ERROR_INVALID_PARAMETER &&
              status::InsufficientBuffer == ERROR_INSUFFICIENT_BUFFER && status::NotFound == ERROR_NOT_FOUND &&
              status::InternalError == ERROR_INTERNAL_ERROR && status::DatatypeMismatch == ERROR_DATATYPE_MISMATCH);

std::string Win32Exception::getSystemMessage(Status code)
{
    constexpr std::size_t kLongestMessage = 255;
    char buffer[kLongestMessage + 1];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), buffer, sizeof buffer, nullptr);
    if (length == 0) {
        const DWORD error = GetLastError();
        return "Error getting message:" + std::to_string(error);
    }

    std::string message(buffer, length);
    std::erase_if(message, [](char c) { return c == '\r' || c == '\n'; });
    return message;
}

void throwLastError(const char* message, SourceLocation where)
{
    throwWin32(message, GetLastError(), where);
}

} // namespace tavdex
