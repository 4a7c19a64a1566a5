// The least that the spooler takes for a port monitor.

#include <windows.h>

#include <winspool.h>
// It leans on the header above.
#include <winsplp.h>

extern "C" __declspec(dllexport) MONITOR2* WINAPI InitializePrintMonitor2(MONITORINIT*, HANDLE* instance)
{
    static MONITOR2 monitor;
    monitor.cbSize = sizeof monitor;
    *instance = &monitor;
    return &monitor;
}
