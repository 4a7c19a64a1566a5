#include "plugins/interpreters/Interpreters.h"

#include "foundation/registry/Settings.h"
#include "foundation/text/Properties.h"
#include "foundation/text/Text.h"
#include "plugins/interpreters/BorrowedCommand.h"

namespace tavdex {
namespace {

constexpr char kSection[] = "Interpreters";

constexpr struct
{
    const char* name;
    const char* base;
} kBuiltIn[] = {
    {interpreter::Npa, "inpa"},
    {interpreter::Objectstore, "iobj"},
    {interpreter::Esc, "iesc"},
};

/// Empty for an interpreter that has no file.
std::string fileNameOf(const std::string& name, const std::string& properties)
{
    if (std::string listed; Settings().getString(kSection, name, listed, Scope::Local))
        return listed;

    if (const auto prefix = PropertyAccessor::findString(properties, property::Prefix)) {
        for (const auto& row : kBuiltIn) {
            if (equalsIgnoringCase(row.name, name))
                return *prefix + row.base;
        }
    }
    return {};
}

std::string locate(const std::string& name, const std::string& properties)
{
    const std::string fileName = fileNameOf(name, properties);
    // Every user may write the settings, so a name from there must not lead out of the library's directory.
    return fileName.empty() || fileName.find_first_of("\\/:") != std::string::npos ? "" : getPluginPath(fileName);
}

std::vector<std::string> listCandidates()
{
    std::vector<std::string> names;
    if (!Settings().getValueNames(kSection, names, Scope::Local)) {
        names.clear();
        for (const auto& row : kBuiltIn)
            names.emplace_back(row.name);
    }
    return names;
}

} // namespace

std::shared_ptr<InterpreterDll> Interpreters::loadInterpreter(const std::string& properties)
{
    std::shared_ptr<InterpreterDll> dll;
    ignoreFailure([&] {
        const std::string name = PropertyAccessor::findString(properties, property::Interpreter).value_or("");
        dll = loaded_.load(name, [&] { return locate(name, properties); });
    });
    return dll;
}

void Interpreters::loadDefaultInterpreters(std::string& properties)
{
    for (const auto& row : kBuiltIn) {
        PropertyAccessor::setString(properties, property::Interpreter, row.name);
        loadInterpreter(properties);
    }
}

void Interpreters::loadInterpreters()
{
    std::vector<std::string> names;
    if (!Settings().getValueNames(kSection, names, Scope::Local))
        return;

    for (const std::string& name : names) {
        std::string properties;
        PropertyAccessor::setString(properties, property::Interpreter, name);
        loadInterpreter(properties);
    }
}

CommandManager* Interpreters::getCommandManager(std::string properties)
{
    CommandManager* manager = nullptr;
    ignoreFailure([&] {
        const bool named = PropertyAccessor::findString(properties, property::Interpreter).has_value();
        manager = named ? findNamedManager(properties) : findKnowingManager(properties);
    });
    return manager ? manager : &nullCommandManager_;
}

CommandManager* Interpreters::findNamedManager(const std::string& properties)
{
    const auto dll = loadInterpreter(properties);
    return dll ? callPlugin(*dll, PLUGIN_FUNCTION(GetCommandManager)) : nullptr;
}

CommandManager* Interpreters::findKnowingManager(std::string& properties)
{
    for (const std::string& name : listCandidates()) {
        PropertyAccessor::setString(properties, property::Interpreter, name);
        CommandManager* manager = findNamedManager(properties);
        if (manager && BorrowedCommand(*manager, properties)->isKnown())
            return manager;
    }
    return nullptr;
}

} // namespace tavdex
