#include "netdiscovery/trace/ComponentTraceLog.h"

#include "foundation/errors/Exception.h"
#include "foundation/log/BasicLogger.h"
#include "foundation/registry/RegistryKey64.h"
#include "foundation/system/Paths.h"
#include "netdiscovery/trace/RegistryKey.h"

namespace tavdex::netdiscovery {
namespace {

constexpr char kSwitchKey[] = "Software\\Veltrax\\NyxComponents\\";
constexpr std::uint32_t kColumnWidth = 25;

struct Writer
{
    explicit Writer(std::string componentName) : name(std::move(componentName)) {}

    const std::string name;
    LoggerComponent component{name.c_str(), level::Error};
    BasicLogger logger{getAllUsersProfileDirectory() + "NyxComponents.log", kColumnWidth};
};

Guarded<std::optional<Writer>> theWriter;

Writer& getWriter(const std::string& component)
{
    return *theWriter.with([&](auto& writer) { return writer ? &*writer : &writer.emplace(component); });
}

bool isTraceOn()
{
    if (!RegistryKey::exists(kSwitchKey, HKEY_LOCAL_MACHINE))
        return false;
    const RegistryKey key(kSwitchKey, false, HKEY_LOCAL_MACHINE, RegistryKey64::kReadWrite);
    std::uint32_t value = 0;
    return key.getValue("startLog", value) && value != 0;
}

} // namespace

void ComponentTraceLog::write(const std::string& component, const std::string& text)
{
    ignoreFailure([&] {
        if (!isTraceOn())
            return;
        Writer& writer = getWriter(component);
        writer.logger.log(writer.component, level::Error, text);
    });
}

} // namespace tavdex::netdiscovery
