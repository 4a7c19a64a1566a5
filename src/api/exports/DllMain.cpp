#include "api/system/System.h"

// Nothing starts or stops here: under the loader lock the library could neither wait for a thread nor load a plug-in.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        tavdex::System::setModule(module);
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
