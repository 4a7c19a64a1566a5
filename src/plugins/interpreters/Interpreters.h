#pragma once

#include "foundation/Singleton.h"
#include "plugins/PluginDlls.h"
#include "plugins/commands/CommandManager.h"
#include "plugins/commands/PacketManager.h"

namespace tavdex {

/// The built-in interpreters, as the property "Interpreter" names them.
namespace interpreter {
inline constexpr char Npa[] = "Npa";
inline constexpr char Objectstore[] = "Objectstore";
inline constexpr char Esc[] = "Esc";
} // namespace interpreter

/// The interpreter plug-ins, kept loaded until the library stops. Any thread may ask. Nothing here logs or throws: an
/// interpreter that cannot be loaded gives the Null manager, and is tried again at the next request.
///
/// A built-in interpreter's file is named by the property "Prefix" and four letters of its own, unless the local
/// section "Interpreters" names another file in the library's directory.
class Interpreters : public Singleton<Interpreters>
{
public:
    /// Loads those that the settings list.
    Interpreters() { loadInterpreters(); }
    /// Loads the built-in ones.
    explicit Interpreters(std::string properties) { loadDefaultInterpreters(properties); }

    static Interpreters& instance() { return getInstance(); }

    /// Of the interpreter that the properties name or, when they name none, of the first that knows their command.
    /// Never null.
    CommandManager* getCommandManager(std::string properties);

    /// Null when the interpreter that the properties name cannot be loaded.
    std::shared_ptr<InterpreterDll> loadInterpreter(const std::string& properties);
    void loadDefaultInterpreters(std::string& properties);
    void loadInterpreters();

private:
    CommandManager* findNamedManager(const std::string& properties);
    CommandManager* findKnowingManager(std::string& properties);

    NullCommandManager nullCommandManager_;
    NullPacketManager nullPacketManager_;
    LoadedPlugins<InterpreterDll> loaded_;
};

} // namespace tavdex
