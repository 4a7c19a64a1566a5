#include "devices/kinds/Printer.h"

#include "devices/Borrowed.h"
#include "devices/Upcalls.h"
#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"
#include "foundation/text/Properties.h"
#include "foundation/text/XmlElements.h"

namespace tavdex {

Printer::~Printer() = default;

Status Printer::doSetByteArray(const char* descriptor, Data& value)
{
    const TracedCall trace("Printer::doSetByteArray(", descriptor, ")");
    logDetail("Printer::doSetByteArray, value=", HexBytes{value.bytes()});

    const Keeper keeper = std::string_view(descriptor) == property::TripletJobId ? Keeper::Library : Keeper::Printer;
    return changeProperty(descriptor, keeper, [&](std::string& properties) {
        return PropertyAccessor::setByteArray(properties, descriptor, value.bytes());
    });
}

Status Printer::doSetLong(const char* descriptor, std::uint32_t value)
{
    const TracedCall trace("Printer::doSetLong(", descriptor, ")");
    logDetail("Printer::doSetLong, value=", value);

    const std::string_view wanted = descriptor;
    const Keeper keeper =
        wanted == property::KelLockVersion || wanted == property::NpaWrapVersion ? Keeper::Library : Keeper::Printer;
    return changeProperty(descriptor, keeper, [&](std::string& properties) {
        return PropertyAccessor::setLong(properties, descriptor, value);
    });
}

Status Printer::doSetString(const char* descriptor, const std::string& value)
{
    logDetail("Printer::doSetString() value=", value);

    if (std::string_view(descriptor) == property::TempBidiTimeout) {
        setTempBidiTimeoutFrom(value);
        return ERROR_SUCCESS;
    }

    // Values are not escaped: one that holds a tag would end its element early, begin another, or lose a piece when
    // another property is set. It reaches neither the printer nor the store.
    if (holdsXmlTag(value))
        return ERROR_INVALID_PARAMETER;

    return changeProperty(descriptor, Keeper::Printer, [&](std::string& properties) {
        return PropertyAccessor::setString(properties, descriptor, value);
    });
}

Status Printer::changeProperty(const char* descriptor, Keeper keeper, const std::function<Status(std::string&)>& change)
{
    // What the accessor does not take is no change: neither the printer nor the store hears of it.
    if (std::string trial; const Status status = change(trial))
        return status;
    // Nor may a change take away what a transport reported under a longer name.
    if (holdsLongerName(getProperties(), PropertyAccessor::nameOf(descriptor).value_or("")))
        return ERROR_INVALID_PARAMETER;
    const auto apply = [&](std::string& properties) { change(properties); };

    if (keeper == Keeper::Printer) {
        std::string proposal = getProperties();
        apply(proposal);
        const BorrowedConnection configuration(*this, connection::Configuration);
        if (const Status status = upcall::sendProperties(*this, *configuration, proposal, descriptor))
            return status;
    }

    // Made again rather than adopted: other properties may have changed while the printer was answering. And only
    // this change goes into the store, since other processes may have changed the printer there meanwhile.
    const CriticalSection::Lock lock(saveLock_);
    const Status saved = DevicePersistence::getInstance().saveChange(DeviceKind::Printer, getProperties(), apply);
    // Only the store holds these. Once another process has deleted the printer there, nothing changed, as for a
    // printer that no store holds.
    if (keeper == Keeper::Library && saved != ERROR_SUCCESS)
        return saved == ERROR_NOT_FOUND ? ERROR_INVALID_HANDLE : saved;
    editProperties(apply);
    return ERROR_SUCCESS;
}

void Printer::save()
{
    // Or the older of two texts might be written last.
    const CriticalSection::Lock lock(saveLock_);
    DevicePersistence::getInstance().save(DeviceKind::Printer, getProperties());
}

void Printer::persist()
{
    DevicePersistence::getInstance().persistPrinter(getProperties());
}

Connectable* Printer::doGetConnection(const std::string& name)
{
    logDetail("Printer::doGetConnection() handle=", getHandle(), ", connectionName=\"", name, "\"");
    return getTransportConnection(name);
}

void Printer::doPersistConnection(Connectable* connection, bool keep)
{
    const std::uint32_t holders = holdConnection(connection, keep);
    logDetail("Printer: doPersistConnection() refCount=", holders);
}

} // namespace tavdex
