#include "support/ChildProcess.h"

#include <gmock/gmock.h>

#include <io.h>

#include <cstdio>
#include <span>

namespace {

/// Prints the stack as module and offset, for addr2line, and fails the test.
LONG WINAPI reportCrash(EXCEPTION_POINTERS* crash)
{
    std::fprintf(stderr, "Crashed with exception %08lx\n", crash->ExceptionRecord->ExceptionCode);

    void* frames[32];
    for (void* frame : std::span(frames, CaptureStackBackTrace(0, std::size(frames), frames, nullptr))) {
        void* module = nullptr;
        char path[MAX_PATH] = "?";
        if (RtlPcToFileHeader(frame, &module))
            GetModuleFileNameA(static_cast<HMODULE>(module), path, sizeof path);
        std::fprintf(stderr, "  %s+%#tx\n", path, static_cast<char*>(frame) - static_cast<char*>(module));
    }

    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char** argv)
{
    _dup2(_fileno(stdout), _fileno(stderr)); // see run-test.sh
    SetUnhandledExceptionFilter(reportCrash);
    if (const auto exitCode = tavdex::test::ChildProcess::runIfChild(argc, argv))
        return *exitCode;

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
