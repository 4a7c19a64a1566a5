#include "api/callbacks/CardReaderReportManager.h"

#include "api/system/Sessions.h"
#include "devices/DeviceProperties.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"
#include "foundation/registry/Settings.h"
#include "foundation/text/Properties.h"
#include "foundation/text/PropertyAccessor.h"

#include <algorithm>

namespace tavdex {
namespace {

/// The brand's model name as it stands in a port name; empty when there is none.
std::string readModelName()
{
    std::string name;
    Settings().getString(section::Runtime, "DefaultModelName", name, Scope::Local);
    return replaceAll(name, ' ', '_');
}

} // namespace

Status CardReaderReportManager::registerClient(ClientId clientId, NyxCardReaderReportCallback callback)
{
    const TracedCall trace("CardReaderReportManager::registerClient() clientId=", clientId);
    clients_.replace(kAllDevices, clientId, callback);
    return ERROR_SUCCESS;
}

Status CardReaderReportManager::unregisterForReports(ClientId clientId)
{
    logDetail("CardReaderReportManager::unregisterForReports() clientId=", clientId);
    clients_.remove(kAllDevices, clientId);
    return ERROR_SUCCESS;
}

void CardReaderReportManager::accept(const std::string& report)
{
    logDetail("CardReaderReportManager::accept() report=", report);
    std::vector<NyxCardReaderReportCallback> called;
    clients_.deliver(kAllDevices, [&](ClientId, NyxCardReaderReportCallback callback) {
        if (std::ranges::find(called, callback) != called.end())
            return;
        called.push_back(callback);
        callClient(callback, report.c_str());
    });
}

void CardReaderReportManager::initialize()
{
    logFailureOf("CardReaderReportManager::initialize()", [&] { thread_.start(); });
}

void CardReaderReportManager::unInitialize()
{
    logFailureOf("CardReaderReportManager::unInitialize()", [&] { thread_.stop(); });
}

void CardReaderReportManager::deviceRegistration()
{
    const char* name = "CardReaderReportManager::deviceRegistration()";
    const TracedCall trace(name);
    thread_.repeat(name, kRegistrationInterval, [&] { registerWithNewReaders(); });
}

void CardReaderReportManager::registerWithNewReaders()
{
    for (const std::string& reader : DevicePersistence::getInstance().enumerate(DeviceKind::CardReader)) {
        if (PropertyAccessor::findString(reader, property::Transport) != NYX_TRANSPORT_RUV3)
            continue;
        const DeviceHandle handle = handleOf(reader);
        if (std::ranges::find(registeredReaders_, handle) != registeredReaders_.end())
            continue;
        const std::string model = readModelName();
        if (model.empty() || !contains(portOf(reader), model))
            continue;

        // The reader's device stays until the tear-down, to receive the reports.
        auto session = cardReaders().acquire(handle);
        session.keep();
        if (session->registerHost() == ERROR_SUCCESS)
            registeredReaders_.push_back(handle);
    }
}

} // namespace tavdex
