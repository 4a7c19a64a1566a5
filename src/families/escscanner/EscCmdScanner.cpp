#include "families/escscanner/EscCmdScanner.h"

#include "devices/FromTransport.h"
#include "devices/sessions/SessionTable.h"
#include "families/escscanner/EscCmdScannerStates.h"
#include "foundation/log/Log.h"
#include "foundation/registry/Settings.h"
#include "foundation/text/Passwords.h"
#include "foundation/text/Properties.h"

namespace tavdex {
namespace {

/// How far a scanner's handle lies above that of the printer in the same device.
constexpr DeviceHandle kHandleAbovePrinter = 400;
constexpr Milliseconds kDefaultCancelWaitDuration = 60'000;

} // namespace

EscCmdScanner::EscCmdScanner()
{
    setBidiAllowedFlag(true);

    Settings settings;
    // Only created. A cancel does not wait: its acknowledgment goes to the client, who ends the job when it likes.
    settings.getTuningValue("ScanCancelWaitDuration", kDefaultCancelWaitDuration);
    scanPerformanceNotifications_ = settings.getTuningValue("KelScanPerformanceNotifications", 0) != 0;

    setState(EscCmdScannerClosed::instance);
}

void EscCmdScanner::doAccept(Data& data)
{
    fromTransport(*this, [&] {
        const Stay stay = getStay();
        stay.state->doAccept(*this, stay, data);
    });
}

Status EscCmdScanner::doOpen()
{
    TracedCall trace("EscCmdScanner::doOpen() handle=", getHandle());
    return trace.result(forward(&EscCmdScannerState::doOpen));
}

Status EscCmdScanner::doClose()
{
    TracedCall trace("EscCmdScanner::doClose() handle=", getHandle());
    return trace.result(forward(&EscCmdScannerState::doClose));
}

Status EscCmdScanner::doSetString(const char* descriptor, const std::string& value)
{
    TracedCall trace("EscCmdScanner::doSetString() handle=", getHandle());
    if (orEmpty(descriptor) == property::TempBidiTimeout)
        setTempBidiTimeoutFrom(value);
    return trace.result(ERROR_SUCCESS);
}

Status EscCmdScanner::doOnConnectionLost()
{
    return fromTransport(*this, [&] {
        TracedCall trace("EscCmdScanner::doOnConnectionLost() handle=", getHandle());
        const Stay stay = getStay();
        return trace.result(stay.state->doOnConnectionLost(*this, stay));
    });
}

Status EscCmdScanner::doStartJob(ClientId clientId, const char* parameters)
{
    TracedCall trace("EscCmdScanner::doStartJob() handle=", getHandle(), " clientId=", clientId,
                     " parameters=", [&] { return withoutPassword(orEmpty(parameters)); });
    return trace.result(forward(&EscCmdScannerState::doStartJob, clientId, parameters));
}

Status EscCmdScanner::doEndJob(ClientId clientId)
{
    TracedCall trace("EscCmdScanner::doEndJob() handle=", getHandle(), " clientId=", clientId);
    return trace.result(forward(&EscCmdScannerState::doEndJob));
}

Status EscCmdScanner::doCancelJob(ClientId clientId)
{
    TracedCall trace("EscCmdScanner::doCancelJob() handle=", getHandle(), " clientId=", clientId);
    return trace.result(forward(&EscCmdScannerState::doCancelJob, clientId));
}

Status EscCmdScanner::doExchangeData(ClientId clientId, Data& request, Data& response)
{
    TracedCall trace("EscCmdScanner::doExchangeData(Data,Data) handle=", getHandle(), " clientId=", clientId);
    return trace.result(forward(&EscCmdScannerState::doExchangeData, clientId, request, response));
}

Status EscCmdScanner::doRegisterForAsyncData(ClientRegistration& registration)
{
    TracedCall trace("EscCmdScanner::doRegisterForAsyncData() handle=", getHandle(),
                     " clientId=", registration.getClientId());
    return trace.result(forward(&EscCmdScannerState::doRegisterForAsyncData, registration));
}

Status EscCmdScanner::doUnregisterForAsyncData(ClientId clientId)
{
    TracedCall trace("EscCmdScanner::doUnregisterForAsyncData() handle=", getHandle(), " clientId=", clientId);
    return trace.result(forward(&EscCmdScannerState::doUnregisterForAsyncData, clientId));
}

Status EscCmdScanner::doSetJobString(const char* key, const char* value)
{
    if (!key || !value)
        return ERROR_INVALID_PARAMETER;

    Data bytes;
    hexStringToData(value, bytes);
    jobStrings_.with([&](auto& strings) { strings.insert_or_assign(key, bytes); });
    return ERROR_SUCCESS;
}

Status EscCmdScanner::doGetCurrentState(std::uint32_t* state)
{
    TracedCall trace("EscCmdScanner::doGetCurrentState() handle=", getHandle());
    *state = getState().getStateCode();
    trace.setResultText("ERROR_SUCCESS, state=", *state);
    return ERROR_SUCCESS;
}

std::optional<Data> EscCmdScanner::findJobString(const char* key) const
{
    return jobStrings_.with([&](const auto& strings) {
        const auto found = strings.find(key);
        return found != strings.end() ? std::optional(found->second) : std::nullopt;
    });
}

void EscCmdScanner::notifyPrinter(Notification& notification)
{
    const DeviceHandle printer = getHandle() - kHandleAbovePrinter;
    notification.setHandle(printer);
    SessionTable<PrinterSession>::getInstance().find(printer)->notify(notification);
}

void hexStringToData(const char* text, Data& out)
{
    const std::string_view digits = orEmpty(text);
    const auto valueAt = [&](std::size_t index) {
        return index < digits.size() ? std::max(hexDigitValue(digits[index]), 0) : 0;
    };

    out.clear();
    for (std::size_t index = 0; index < digits.size(); index += 2) {
        const auto byte = static_cast<std::uint8_t>(valueAt(index) << 4 | valueAt(index + 1));
        out.append(&byte, 1);
    }
}

} // namespace tavdex
