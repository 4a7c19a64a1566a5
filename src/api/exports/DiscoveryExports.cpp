// Finding devices, and hearing of those that are found.

#include "api/exports/ExportFrame.h"
#include "api/system/System.h"

using namespace tavdex;

Status NyxDiscovery(ClientId client, const char* transport, const char* parameters)
{
    return ClientExport("NyxDiscovery", client, " transportName=", transport, " parameters= ", parameters)
        .require(transport)
        .run([&] { return System::nyxDiscovery(client, transport, parameters); });
}

Status NyxCancelDiscovery(ClientId client, const char* transport, const char* parameters)
{
    return ClientExport("NyxCancelDiscovery", client)
        .require(transport)
        .run([&] { return System::nyxCancelDiscovery(client, transport, parameters); }, " transport=", transport);
}

Status NyxDiscoveryXcv(ClientId client, const char* transport, const char* parameters, _MONITORINIT* monitor)
{
    return Export("NyxDiscoveryXcv()").require(transport && parameters && monitor).run([&] {
        return System::nyxDiscoveryXcv(client, transport, parameters, *monitor);
    });
}

Status NyxGetDiscoveryDefaults(ClientId client, const char* transport, char* buffer, std::uint32_t bufferSize,
                               std::uint32_t* needed)
{
    const auto getDefaults = [&] {
        // A transport that has no defaults writes no size, and the trace would then show the buffer's old bytes.
        *needed = 0;
        return System::nyxGetDiscoveryDefaults(client, transport, buffer, bufferSize, *needed);
    };
    return ClientExport("NyxGetDiscoveryDefaults", client)
        .require(transport && buffer && bufferSize != 0 && needed)
        .run(getDefaults, " transport=", transport, " default=", outBytes(buffer, bufferSize, needed));
}

Status NyxSetDiscoveryDefaults(ClientId client, const char* transport, const char* defaults)
{
    return ClientExport("NyxSetDiscoveryDefaults", client)
        .require(transport && defaults)
        .run([&] { return System::nyxSetDiscoveryDefaults(client, transport, defaults); }, " transport=", transport,
             " defaults=", defaults);
}

Status NyxRegisterForSystemNotifications(ClientId client, std::uint32_t category, NyxNotificationCallback callback)
{
    return ClientExport("NyxRegisterForSystemNotifications", client)
        .require(callback && client != 0)
        .run([&] { return System::nyxRegisterForSystemNotifications(client, category, callback); },
             " category=", category);
}

Status NyxUnregisterForSystemNotifications(ClientId client)
{
    return ClientExport("NyxUnregisterForSystemNotifications", client).run([&] {
        return System::nyxUnregisterForSystemNotifications(client);
    });
}
