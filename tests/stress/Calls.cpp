#include "stress/Calls.h"

#include "foundation/text/StringBuilder.h"

#include <cstdio>
#include <cstdlib>

namespace tavdex::test {
namespace {

constexpr Milliseconds kStall = 3500;
constexpr Milliseconds kHang = 60'000;
constexpr Milliseconds kWatchInterval = 20;

} // namespace

Status Calls::make(const char* name, DeviceHandle handle, const std::function<Status()>& call)
{
    const Call made{GetCurrentThreadId(), name, handle, GetTickCount()};
    const auto entry = underWay_.with([&](auto& calls) { return calls.insert(calls.end(), made); });
    const Status status = call();
    underWay_.with([&](auto& calls) { calls.erase(entry); });

    ++count_;
    succeeded_ += status == ERROR_SUCCESS;
    gaveWay_ += status == ERROR_POSSIBLE_DEADLOCK;
    if (const Milliseconds took = GetTickCount() - made.start; took >= kStall) {
        ++stalled_;
        std::puts(
            compose("stall: thread ", made.thread, ' ', name, '(', handle, ") = ", status, ", ", took, " ms").c_str());
        std::fflush(stdout);
    }
    return status;
}

void Calls::watchUntil(const std::function<bool()>& done)
{
    std::size_t seen = count_;
    Milliseconds seenAt = GetTickCount();
    bool told = false;
    for (; !done(); Sleep(kWatchInterval)) {
        if (std::exchange(seen, count_.load()) != count_) {
            seenAt = GetTickCount();
            told = false;
        }
        const Milliseconds standstill = GetTickCount() - seenAt;
        if (standstill >= kStall && !std::exchange(told, true))
            printUnderWay();
        if (standstill >= kHang) {
            std::puts("The library hangs.");
            printUnderWay();
            TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
        }
    }
}

std::string Calls::summary() const
{
    return compose(count_.load(), " calls: ", succeeded_.load(), " succeeded, ", gaveWay_.load(), " gave way, ",
                   stalled_.load(), " stalled");
}

void Calls::printUnderWay() const
{
    std::list<Call> calls = underWay_.get();
    calls.sort([](const Call& left, const Call& right) { return left.thread < right.thread; });
    std::puts("No call returns. Under way, outermost first:");
    for (const auto& [thread, name, handle, start] : calls)
        std::puts(
            compose("  thread ", thread, ' ', name, '(', handle, ") for ", GetTickCount() - start, " ms").c_str());
    std::fflush(stdout);
}

} // namespace tavdex::test
