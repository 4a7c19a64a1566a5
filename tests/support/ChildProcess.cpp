#include "support/ChildProcess.h"

#include "foundation/text/StringBuilder.h"
#include "support/Sandbox.h"

#include <map>
#include <stdexcept>

namespace tavdex::test {
namespace {

constexpr std::string_view kChildOption = "--child";

std::map<std::string, ChildProcess::Body>& roles()
{
    static std::map<std::string, ChildProcess::Body> roles;
    return roles;
}

} // namespace

ChildProcess::Role::Role(const char* name, Body body) : name(name)
{
    roles()[name] = body;
}

ChildProcess::ChildProcess(const Role& role, const std::string& argument)
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string commandLine = compose('"', program, "\" ", kChildOption, ' ', role.name, " \"", argument, '"');

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + commandLine);
    CloseHandle(process.hThread);
    process_.reset(process.hProcess);
}

int ChildProcess::wait()
{
    WaitForSingleObject(process_.get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.get(), &exitCode);
    return static_cast<int>(exitCode);
}

void ChildProcess::kill()
{
    TerminateProcess(process_.get(), ERROR_PROCESS_ABORTED);
    wait();
}

std::optional<int> ChildProcess::runIfChild(int argc, char** argv)
{
    if (argc != 4 || argv[1] != kChildOption)
        return std::nullopt;
    const Sandbox parentsSandbox;
    return roles().at(argv[2])(argv[3]);
}

} // namespace tavdex::test
