#include "api/exports/ExportFrame.h"
#include "api/system/System.h"

using namespace tavdex;

Status NyxInitialize()
{
    return statusOf(initializeLibrary);
}

Status NyxUninitialize()
{
    return statusOf(uninitializeLibrary);
}

Status NyxGetClientId(ClientId* client)
{
    if (client)
        return System::getClientId(*client);

    if (const ServiceScope services; services)
        logDetail("NyxGetClientId() bad parameter");
    return ERROR_INVALID_PARAMETER;
}
