#include "foundation/errors/Exception.h"

#include <utility>

namespace tavdex {

Exception::Exception(std::string message, Status code, std::string sourceFile, std::uint32_t line)
    : message_(std::move(message)), code_(code), sourceFile_(std::move(sourceFile)), line_(line)
{}

Exception::~Exception() = default;

std::string Exception::getCodeText() const
{
    return code_ == status::Success ? "" : std::to_string(static_cast<std::int32_t>(code_));
}

Status Exception::getCode() const
{
    return code_;
}

std::string Exception::getMessage() const
{
    return message_;
}

std::string Exception::toString() const
{
    std::string text;
    if (!sourceFile_.empty())
        text = "file:" + sourceFile_ + ":" + std::to_string(line_) + ": ";
    text += getMessage();
    if (const std::string codeText = getCodeText(); !codeText.empty())
        text += ": " + codeText;
    return text;
}

std::string Win32Exception::getCodeText() const
{
    if (getCode() == status::Success)
        return {};
    return "Win32(" + Exception::getCodeText() + ") " + getSystemMessage(getCode());
}

std::string SourceLocation::file() const
{
    std::string_view name = path;
    name.remove_prefix(name.find_last_of("/\\") + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

void throwWin32(std::string_view message, Status code, SourceLocation where)
{
    throw Win32Exception(std::string(message), code, where.file(), where.line);
}

} // namespace tavdex
