#pragma once

// What the tasks of an all-in-one printer consult and change.

#include "devices/kinds/Printer.h"
#include "tasks/kel/KelPrinterCache.h"

namespace tavdex::kel {

/// Whether a client has set the job string to a number other than 0.
bool isJobFlagSet(Printer& printer, const char* key);
/// The number at the front of a job string, of which no more than `maxLength` characters count; 0 for none.
std::int32_t getJobValue(Printer& printer, const char* key, std::size_t maxLength);

/// Whether a job shares the device with other functions, and so has to lock and unlock it. A client opts out of either
/// by the job string `optOutKey`.
bool usesDeviceLock(Printer& printer, const char* optOutKey);

/// Changes the stored cache in one step, unless what is stored is no cache reply. `edit` must not block.
void editStoredCache(Printer& printer, const std::function<void(KelPrinterCache&)>& edit);

/// Notes in the stored cache whether a job runs: the printer cannot be asked meanwhile.
void noteJobActive(Printer& printer, bool active);

} // namespace tavdex::kel
