#pragma once

#include "foundation/system/Handles.h"

#include <optional>
#include <string>

namespace tavdex::test {

/// A second process of this test program, which plays one role and shares the test's `Sandbox`.
///
///     const ChildProcess::Role writer("writer", [](const std::string& argument) { ...; return 0; });
///     EXPECT_EQ(ChildProcess(writer, "7").wait(), 0);
class ChildProcess
{
public:
    using Body = int (*)(const std::string& argument);

    /// Defined at namespace scope.
    struct Role
    {
        Role(const char* name, Body body);
        const char* name;
    };

    explicit ChildProcess(const Role& role, const std::string& argument = "");
    ~ChildProcess() { kill(); }

    /// Answers the exit code.
    int wait();
    void kill();

    /// Plays the role that the command line names, if it names one.
    static std::optional<int> runIfChild(int argc, char** argv);

private:
    UniqueHandle process_;
};

} // namespace tavdex::test
