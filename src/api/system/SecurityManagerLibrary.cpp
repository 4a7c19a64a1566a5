#include "api/system/SecurityManagerLibrary.h"

namespace tavdex {

SecurityManagerLibrary::SecurityManagerLibrary() : module_(LoadLibraryA("zqsm.dll")) {}

void SecurityManagerLibrary::registerProcessPort(const std::string& request) const
{
    if (!isLoaded())
        return;
    if (auto* send = findExport<void(const char*)>(module_.get(), "SMRegisterProcPortA"))
        send(request.c_str());
}

} // namespace tavdex
