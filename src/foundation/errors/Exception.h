#pragma once

#include "foundation/Types.h"

#include <new>
#include <string>

namespace tavdex {

/// What internal code throws. The message names the class and operation and then what failed.
class Exception
{
public:
    Exception(std::string message, Status code, std::string sourceFile = {}, std::uint32_t line = 0);
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    virtual ~Exception();
    /// The code for a reader; empty for code 0.
    virtual std::string getCodeText() const;
    virtual Status getCode() const;
    virtual std::string getMessage() const;

    /// The one-line form for the log: "file:Event:145: Event::wait() failed: Win32(6) Invalid handle."
    std::string toString() const;

private:
    std::string message_;
    Status code_;
    std::string sourceFile_;
    std::uint32_t line_;
};

/// An exception whose code is a Win32 error.
class Win32Exception : public Exception
{
public:
    using Exception::Exception;

    std::string getCodeText() const override;

    /// The system's English text for a code, on one line.
    static std::string getSystemMessage(Status code);
};

/// The place of a throw. As a default argument, it is the caller's.
struct SourceLocation
{
    SourceLocation(const char* path = __builtin_FILE(), std::uint32_t line = __builtin_LINE()) : path(path), line(line)
    {}

    /// For an exception whose text names no place.
    static SourceLocation none() { return {"", 0}; }

    /// The file's name without directory and extension.
    std::string file() const;

    const char* path;
    std::uint32_t line;
};

[[noreturn]] void throwWin32(std::string_view message, Status code, SourceLocation where = {});

/// Throws the calling thread's last error. Takes a literal, since composing a message may change that error.
[[noreturn]] void throwLastError(const char* message, SourceLocation where = {});

/// Runs `body` and turns whatever it throws into a failure code. Stands where no exception may pass: in an export, at
/// the root of a thread, under a call from a plug-in.
template <class Body>
Status statusOf(Body&& body) noexcept
{
    try {
        return static_cast<Status>(body());
    } catch (const Exception& exception) {
        // Some exceptions carry no code, and must not pass for success.
        return exception.getCode() != status::Success ? exception.getCode() : status::InternalError;
    } catch (const std::bad_alloc&) {
        return status::OutOfMemory;
    } catch (...) {
        return status::InternalError;
    }
}

/// Runs `body` where its failure must change nothing: in a destructor, or while logging.
template <class Body>
void ignoreFailure(Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}

/// Runs `operation` and then `step`, whatever the operation answered and also when it threw, and answers the
/// operation's status as `statusOf` does. A failure of `step` changes nothing.
template <class Operation, class Step>
Status followedBy(Operation&& operation, Step&& step) noexcept
{
    const Status status = statusOf(operation);
    ignoreFailure(step);
    return status;
}

} // namespace tavdex
