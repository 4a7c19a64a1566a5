#pragma once

#include "plugins/commands/CommandManager.h"

namespace tavdex {

/// The property text that asks an interpreter for a command by name. Parameters are appended to it.
std::string describeCommand(const char* interpreter, const char* commandName);
/// The property text that asks for these very bytes, from whichever interpreter knows them.
std::string describeRawCommand(Bytes bytes);
/// The same, from that interpreter.
std::string describeRawCommand(const char* interpreter, Bytes bytes);

/// A command made from a property text, given back to its interpreter at the end of the scope.
class BorrowedCommand : NonCopyable
{
public:
    explicit BorrowedCommand(const std::string& properties);
    BorrowedCommand(CommandManager& manager, const std::string& properties);
    ~BorrowedCommand();

    /// False when the interpreter answered with no command at all. An empty `NullCommand` then stands in for it.
    explicit operator bool() const { return command_ != nullptr; }
    Command& operator*() { return command_ ? *command_ : standIn_; }
    Command* operator->() { return &**this; }

private:
    CommandManager& manager_;
    Command* command_;
    NullCommand standIn_;
};

} // namespace tavdex
