#include "ScriptedPlugin.h"

#include "foundation/errors/Exception.h"
#include "foundation/system/Handles.h"

#include <cstring>

namespace tavdex {
namespace {

test::PluginAnswer ask(const char* exportName = __builtin_FUNCTION())
{
    auto* program = findExport<decltype(test::AnswerPluginCall)>(GetModuleHandleA(nullptr), "AnswerPluginCall");
    const test::PluginAnswer answer = program(exportName);
    if (answer.throws)
        throwWin32(exportName, answer.status);
    SetLastError(answer.status);
    return answer;
}

template <class Object>
Object* objectOf(const test::PluginAnswer& answer)
{
    return static_cast<Object*>(const_cast<void*>(answer.object));
}

} // namespace

Status TransportInitialize()
{
    return ask().status;
}

Status InterpreterInitialize()
{
    return ask().status;
}

#ifndef INITIALIZE_ONLY

void TransportUninitialize()
{
    ask();
}

Status TransportGetInfo(char* buffer, std::uint32_t size, std::uint32_t*)
{
    const test::PluginAnswer answer = ask();
    if (answer.object)
        std::strncpy(buffer, objectOf<char>(answer), size);
    return answer.status;
}

Status TransportInstall()
{
    return ask().status;
}

void TransportUninstall()
{
    ask();
}

ConnectionManager* TransportGetConnectionManager()
{
    return objectOf<ConnectionManager>(ask());
}

VisitorManager* TransportGetVisitorManager()
{
    return objectOf<VisitorManager>(ask());
}

Discoverer* TransportGetDiscoverer()
{
    return objectOf<Discoverer>(ask());
}

void InterpreterUninitialize()
{
    ask();
}

CommandManager* GetCommandManager()
{
    return objectOf<CommandManager>(ask());
}

#endif

} // namespace tavdex
