// Facts about this computer, and the calls about the client's own process that the library has no use for.

#include "api/exports/ExportFrame.h"
#include "api/system/System.h"

using namespace tavdex;

namespace {

Status doNothing()
{
    return ERROR_SUCCESS;
}

/// A value for the log. A call that misspells the PIN's descriptor fails, but it carries a PIN all the same.
auto unlessPin(const char* key, const char* value)
{
    return [=] { return contains(toLower(key), "pin") ? "" : value; };
}

} // namespace

Status NyxSuspend()
{
    return Export("NyxSuspend()").run(doNothing);
}

Status NyxResume()
{
    return Export("NyxResume()").run(doNothing);
}

Status NyxSetClientInfo(ClientId client, const char* key, const char* value)
{
    return ClientExport("NyxSetClientInfo", client)
        .require(key && value)
        .run(doNothing, " key=", key, " value=", unlessPin(key, value));
}

Status NyxGetHostInfo(ClientId client, const char* key, char* buffer, std::uint32_t bufferSize, std::uint32_t* needed)
{
    return ClientExport("NyxGetHostInfo", client)
        .require(key && buffer && bufferSize != 0 && needed)
        .run([&] { return System::nyxGetHostInfo(client, key, buffer, bufferSize, *needed); }, " key=", key,
             " value=", outNumber(needed));
}

Status NyxSetHostInfo(ClientId client, const char* key, const char* value, std::uint32_t valueSize)
{
    return ClientExport("NyxSetHostInfo", client)
        .require(key && value && valueSize != 0)
        .run([&] { return System::nyxSetHostInfo(client, key, value, valueSize); }, " key=", key,
             " value=", unlessPin(key, value));
}
