#include "api/system/System.h"

#include "api/callbacks/CardReaderAsyncDataManager.h"
#include "api/callbacks/CardReaderNotificationManager.h"
#include "api/callbacks/CardReaderReportManager.h"
#include "api/callbacks/HidNotificationManager.h"
#include "api/callbacks/HidReportManager.h"
#include "api/callbacks/HidsReportManager.h"
#include "api/callbacks/KelNetworkHidMonitor.h"
#include "api/callbacks/KelScannerAsyncDataManager.h"
#include "api/callbacks/ScannerAsyncDataManager.h"
#include "api/discovery/DiscoveryManager.h"
#include "api/system/PrintJobRegistry.h"
#include "api/system/SecurityManagerLibrary.h"
#include "devices/hid/HidFactory.h"
#include "devices/persistence/DevicePersistence.h"
#include "devices/persistence/PrinterCacheStore.h"
#include "devices/sessions/SessionTable.h"
#include "families/cardreader/KelCardReaderFactory.h"
#include "families/escscanner/EscCmdScannerFactory.h"
#include "families/kelprinter/KelPrinterFactory.h"
#include "families/objstorescanner/ObjStoreScannerFactory.h"
#include "families/orvprinter/OrvPrinterFactory.h"
#include "foundation/log/Logger.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/PersistenceStore.h"
#include "foundation/sync/ServiceScope.h"
#include "foundation/system/Clock.h"
#include "foundation/text/Properties.h"
#include "netdiscovery/Component.h"
#include "plugins/interpreters/Interpreters.h"
#include "plugins/transports/Transports.h"

namespace tavdex {
namespace {

HMODULE libraryModule;
Guarded<std::optional<ClientId>> nextClientId;

void loadInterpreters()
{
    std::string properties;
    PropertyAccessor::setString(properties, property::Prefix, Localize::getInstance().getLocalId());
    Interpreters::createInstance(properties);
}

// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): a factory's constructor hands it over to `DeviceFactories`.
void registerFamilies()
{
    constexpr bool kRegister = true;
    new KelPrinterFactory(kRegister);
    new EscCmdScannerFactory(kRegister);
    new HidFactory(kRegister);
    new OrvPrinterFactory(kRegister);
    new ObjStoreScannerFactory(kRegister);
    new KelCardReaderFactory(kRegister);
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

} // namespace

System::System()
{
    Localize::createInstance(getModule());
    Logger::createInstance();
    DevicePersistence::createInstance();
    PersistenceStore::createInstance();
    Transports::createInstance();
    SessionTable<PrinterSession>::createInstance();
    SessionTable<ScannerSession>::createInstance();
    SessionTable<CardReaderSession>::createInstance();
    DiscoveryManager::createInstance();
    PrintJobRegistry::createInstance();
    KelScannerAsyncDataManager::createInstance();
    CardReaderAsyncDataManager::createInstance();
    CardReaderNotificationManager::createInstance();
    PrinterCacheStore::createInstance();
    loadInterpreters();
    SecurityManagerLibrary::createInstance();
    DeviceFactories::createInstance();
    registerFamilies();

    ServiceScope::open();
}

// `SystemNotificationManager` stays: its clients remain registered across a restart.
System::~System()
{
    ServiceScope::closeAndWait();

    SecurityManagerLibrary::destroyInstance();
    PrinterCacheStore::destroyInstance();
    KelNetworkHidMonitor::destroyInstance();
    PrintJobRegistry::destroyInstance();
    ScannerAsyncDataManager::destroyInstance();
    KelScannerAsyncDataManager::destroyInstance();
    HidReportManager::destroyInstance();
    HidNotificationManager::destroyInstance();
    CardReaderAsyncDataManager::destroyInstance();
    CardReaderNotificationManager::destroyInstance();
    CardReaderReportManager::destroyInstance();
    ignoreFailure(HidsReportManager::destroyInstance);
    DeviceFactories::destroyInstance();
    Transports::destroyInstance();
    SessionTable<ScannerSession>::destroyInstance();
    SessionTable<PrinterSession>::destroyInstance();
    SessionTable<HidSession>::destroyInstance();
    SessionTable<CardReaderSession>::destroyInstance();
    DiscoveryManager::destroyInstance();
    netdiscovery::releaseIpLibrary();
    PersistenceStore::destroyInstance();
    DevicePersistence::destroyInstance();
    Interpreters::destroyInstance();
    Logger::destroyInstance();
    Localize::destroyInstance();
}

HMODULE System::getModule()
{
    return libraryModule;
}

void System::setModule(HMODULE module)
{
    libraryModule = module;
}

Status System::getClientId(ClientId& clientId)
{
    clientId = nextClientId.with([](std::optional<ClientId>& next) {
        ClientId id = next ? *next : Clock::now();
        // A client that had one of the library's own ids would meet the library's devices as its own.
        while (id == 0 || id == ownClient::Library || id == ownClient::AllHids)
            ++id;
        next = id + 1;
        return id;
    });
    return ERROR_SUCCESS;
}

} // namespace tavdex
