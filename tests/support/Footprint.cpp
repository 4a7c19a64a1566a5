#include "support/Footprint.h"

#include "foundation/system/Handles.h"

#include <malloc.h>
#include <tlhelp32.h>

#include <ostream>

namespace tavdex::test {
namespace {

std::size_t countHeapBytes()
{
    std::size_t bytes = 0;
    for (_HEAPINFO block{}; _heapwalk(&block) == _HEAPOK;)
        bytes += block._useflag == _USEDENTRY ? block._size : 0;
    return bytes;
}

/// By trying them, since Wine's `GetProcessHandleCount` answers 0. The lowest free value is given out first.
int countHandles()
{
    constexpr ULONG kHighest = 4096;
    int count = 0;
    DWORD flags = 0;
    for (ULONG handle = 4; handle <= kHighest; handle += 4)
        count += GetHandleInformation(ULongToHandle(handle), &flags);
    return count;
}

int countThreads()
{
    const UniqueHandle snapshot = adoptFile(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    int count = 0;
    for (bool more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

/// By taking all that are left.
int countTlsIndexes()
{
    constexpr int kPerProcess = TLS_MINIMUM_AVAILABLE + 1024;
    DWORD taken[kPerProcess];
    int left = 0;
    while (left < kPerProcess && (taken[left] = TlsAlloc()) != TLS_OUT_OF_INDEXES)
        ++left;
    for (int index = 0; index < left; ++index)
        TlsFree(taken[index]);
    return kPerProcess - left;
}

} // namespace

Footprint Footprint::measure()
{
    return {countHeapBytes(), countHandles(), countThreads(), countTlsIndexes()};
}

void PrintTo(const Footprint& footprint, std::ostream* stream)
{
    *stream << footprint.heapBytes << " bytes, " << footprint.handles << " handles, " << footprint.threads
            << " threads, " << footprint.tlsIndexes << " TLS indexes";
}

} // namespace tavdex::test
