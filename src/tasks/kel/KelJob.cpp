#include "tasks/kel/KelJob.h"

#include "foundation/registry/Settings.h"

#include <cstdlib>

namespace tavdex::kel {

bool isJobFlagSet(Printer& printer, const char* key)
{
    constexpr std::size_t kMaxFlagLength = 4;
    return getJobValue(printer, key, kMaxFlagLength) != 0;
}

std::int32_t getJobValue(Printer& printer, const char* key, std::size_t maxLength)
{
    std::string text;
    printer.getJobString(key, text);
    return std::strtol(text.substr(0, maxLength).c_str(), nullptr, 10);
}

bool usesDeviceLock(Printer& printer, const char* optOutKey)
{
    std::uint32_t singleFunction = 0;
    Settings().getLong(section::Runtime, "SingleFunctionPrinter", singleFunction, Scope::Local);
    return singleFunction == 0 && !isJobFlagSet(printer, optOutKey);
}

void editStoredCache(Printer& printer, const std::function<void(KelPrinterCache&)>& edit)
{
    printer.editStoredCache([&](Data& stored) {
        if (!KelPrinterCache::isValid(stored))
            return;
        KelPrinterCache cache(stored);
        edit(cache);
        stored = cache.getData();
    });
}

void noteJobActive(Printer& printer, bool active)
{
    const std::uint8_t value[] = {active};
    editStoredCache(printer, [&](KelPrinterCache& cache) { cache.setEntry(KelEntry::kJobActive, Data(value)); });
}

} // namespace tavdex::kel
