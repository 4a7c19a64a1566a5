#include "families/kelprinter/KelPrinter.h"

#include "devices/FromTransport.h"
#include "families/kelprinter/KelPrinterStates.h"
#include "foundation/ScopeExit.h"
#include "foundation/text/Properties.h"
#include "tasks/kel/KelPrinterAlertTask.h"
#include "tasks/printer/CacheTask.h"
#include "tasks/printer/NpaCommands.h"

#include <algorithm>

namespace tavdex {
namespace {

bool isCacheQuery(const Data& request)
{
    return std::ranges::equal(request.bytes(), BorrowedCommand(describeNpaCommand(kCacheQuery))->bytes());
}

bool endsWithEndOfJobMarker(Bytes block)
{
    constexpr std::uint8_t kMarker[] = {0x1B, 0x2A, 0x82, 0x00, 0x00, 0x00, 0x00, 0xAC};
    return block.size() >= sizeof kMarker && std::ranges::equal(block.last(sizeof kMarker), kMarker);
}

} // namespace

KelPrinter::KelPrinter() : StatefulPrinter("KelPrinter")
{
    setState(KelPrinterClosed::instance);
}

Status KelPrinter::doOnConnectionLost()
{
    return fromTransport(*this, [&] {
        const TracedCall trace("KelPrinter::doOnConnectionLost()");
        return doCancelPrint();
    });
}

Status KelPrinter::doExchangeBidi(Data& request, Data& response)
{
    const OperationLock::Lock lock(stateLock());
    const Status status = StatefulPrinter::doExchangeBidi(request, response);
    if (status == ERROR_SUCCESS && isCacheQuery(request)) {
        setStoredCache(response);
    } else if (status == ERROR_INVALID_FUNCTION && isCacheQuery(request)) {
        response = getStoredCache();
        return ERROR_SUCCESS;
    }
    return status;
}

Status KelPrinter::doPrint(Data& data)
{
    const OperationLock::Lock lock(stateLock());
    // Only a callback gets here during the end sequence, and is too late.
    if (jobEnd_.sequence)
        return ERROR_INVALID_FUNCTION;

    const bool complete = endsWithEndOfJobMarker(data.bytes());
    if (complete)
        logDetail("KelPrinter::doPrint() eoj marker in print data");
    getJobInfo().setJobComplete(complete);

    if (getJobInfo().getJobCanceled()) {
        const JobNumber canceled = getJobNumber();
        StatefulPrinter::doCancelPrint();
        // A callback may have ended that job and begun another, which this block is no part of.
        if (getJobNumber() != canceled)
            return swallowPrintData(data);
    }
    return StatefulPrinter::doPrint(data);
}

Status KelPrinter::doCancelPrint()
{
    getJobInfo().setJobCanceled(true);
    return ERROR_SUCCESS;
}

Status KelPrinter::doGetCache(Data& cache)
{
    TracedCall trace("KelPrinter::doGetCache() handle=", getHandle());
    Status status = CacheTask(*this, *BorrowedConnection(*this, connection::Cache), cache).doExecute();
    if (status == ERROR_INVALID_FUNCTION) {
        status = isIdle() ? queryCache(cache, trace) : copyStoredCache(cache);
        if (status == ERROR_SUCCESS)
            skipNpaHeader(cache);
    }
    return trace.result(status);
}

bool KelPrinter::isIdle() const
{
    return getState().getStateCode() == NYX_PRINTER_IDLE;
}

Status KelPrinter::queryCache(Data& cache, TracedCall& trace)
{
    trace.log(" sending NPA to get cache");
    const OperationLock::Lock lock(stateLock());
    // The lock may have been held by the start of a job.
    if (!isIdle())
        return copyStoredCache(cache);

    const bool opened = doOpen() == ERROR_SUCCESS;
    const ScopeExit closeAgain([&] {
        if (opened)
            ignoreFailure([&] { doClose(); });
    });

    BorrowedCommand query(describeNpaCommand(kCacheQuery));
    const Status status = StatefulPrinter::doExchangeBidi(*query, cache);
    if (status == ERROR_SUCCESS)
        setStoredCache(cache);
    return status;
}

Status KelPrinter::copyStoredCache(Data& cache) const
{
    const Data stored = getStoredCache();
    if (stored.getSize() == 0)
        return ERROR_INVALID_FUNCTION;
    cache = stored;
    return ERROR_SUCCESS;
}

Status KelPrinter::doGetCurrentState(std::uint32_t* state)
{
    TracedCall trace("doGetCurrentState()");
    return reportState(*state, trace);
}

Status KelPrinter::doGetJobString(const char* key, std::string& value)
{
    if (!key)
        return ERROR_INVALID_PARAMETER;
    const OperationLock::Lock lock(stateLock());
    if (const auto entry = jobStrings_.find(key); entry != jobStrings_.end())
        value = entry->second;
    return ERROR_SUCCESS;
}

Status KelPrinter::doSetJobString(const char* key, const char* value)
{
    if (!key || !value)
        return ERROR_INVALID_PARAMETER;
    const OperationLock::Lock lock(stateLock());
    jobStrings_[key] = value;
    return ERROR_SUCCESS;
}

std::unique_ptr<PrinterAlertTask> KelPrinter::makeAlertTask()
{
    return std::make_unique<KelPrinterAlertTask>(*this);
}

std::unique_ptr<NotificationTask> KelPrinter::makeNotificationTask()
{
    const std::string properties = getProperties();
    if (const auto handle = PropertyAccessor::findLong(properties, property::Handle))
        return std::make_unique<NotificationTask>(*handle);
    logError("TransportString does not contain handle:", properties);
    return nullptr;
}

void KelPrinter::logNoAlertTask(const char* operation)
{
    logError("KelPrinter::", operation, "() cannot get PrinterAlertTask");
}

void KelPrinter::logNoNotificationTask(const char* operation)
{
    logError("KelPrinter::", operation, "() cannot get NotificationTask");
}

} // namespace tavdex
