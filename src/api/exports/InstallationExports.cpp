// What an installer calls. All of it works without NyxInitialize.

#include "api/exports/ExportFrame.h"
#include "api/system/System.h"
#include "foundation/log/BasicLogger.h"

using namespace tavdex;

Status NyxInstall()
{
    return InstallerExport(Untraced{}).run(System::nyxInstall);
}

Status NyxUninstall()
{
    return InstallerExport(Untraced{}).run([] {
        logDetail("NyxUninstall()");
        // Or the logger would write its settings again, into the scope that is about to go.
        disableLogging();
        return System::uninstall();
    });
}

Status NyxAddTransport(const char* transport)
{
    return InstallerExport("NyxAddTransport()")
        .require(transport)
        .run([&] { return System::nyxAddTransport(transport); }, " transport=", transport);
}

Status NyxRemoveTransport(const char* transport)
{
    return InstallerExport("NyxRemoveTransport()")
        .require(transport)
        .run([&] { return System::nyxRemoveTransport(transport); }, " transport=", Address{transport});
}

Status NyxAddMonitor()
{
    return InstallerExport("NyxAddMonitor()").run(System::nyxAddMonitor);
}
