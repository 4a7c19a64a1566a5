// zqsm.dll, which the library asks for firewall exceptions. This one only remembers the latest requests.

#include "foundation/sync/CriticalSection.h"
#include "foundation/text/Text.h"
#include "simulator/control/Control.h"

namespace tavdex::simulator {
namespace {

constexpr std::size_t kMostRequests = 100;

Guarded<Lines> latest;

} // namespace

TAVDEX_PLUGIN_EXPORT Status SMRegisterProcPortA(const char* request)
{
    latest.with([&](Lines& requests) {
        if (requests.size() == kMostRequests)
            requests.erase(requests.begin());
        requests.emplace_back(orEmpty(request));
    });
    return ERROR_SUCCESS;
}

void SimulatorTakeRequests(Lines* requests)
{
    *requests = latest.with([](Lines& kept) { return std::exchange(kept, {}); });
}

} // namespace tavdex::simulator
