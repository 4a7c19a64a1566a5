#include "tasks/HostId.h"

#include "foundation/registry/Settings.h"

#include <cstdlib>
#include <ctime>
#include <random>

namespace tavdex {

Data drawRandomHostId()
{
    constexpr int kWords = 3;

    // Not `srand`, whose state belongs to the program that the library runs in.
    std::minstd_rand random(static_cast<std::uint32_t>(std::time(nullptr)));
    Data id;
    for (int word = 0; word < kWords; ++word) {
        const auto value = random() & RAND_MAX;
        const std::uint8_t bytes[] = {LOBYTE(value), HIBYTE(value)};
        id.append(bytes, sizeof bytes);
    }
    return id;
}

Data getStoredHostId(const char* settingName, Scope scope, const Data& fresh)
{
    Data stored;
    return Settings().getOrCreateBinary(section::Settings, settingName, stored, fresh, scope) ? stored : fresh;
}

} // namespace tavdex
