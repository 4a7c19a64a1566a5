#include "devices/Device.h"

#include "devices/DeviceProperties.h"
#include "devices/chain/Visitor.h"
#include "foundation/log/Log.h"
#include "foundation/text/Text.h"
#include "plugins/transports/Transports.h"

#include <algorithm>

namespace tavdex {
namespace {

/// What the setters of every kind answer before they go on. The caller must name the property plainly, say that it may
/// be written and give a value of its type; and the property must be one element of the text that is the client's to
/// set, not one that makes the device itself or that only discovery or the library writes.
Status refusalOf(std::string_view descriptor, bool typeMatches)
{
    const auto name = PropertyAccessor::nameOf(descriptor);
    if (!name || name->empty() || !PropertyAccessor::isWriteable(descriptor) ||
        !PropertyAccessor::isWritableName(descriptor) || isSetByNoClient(descriptor))
        return ERROR_INVALID_PARAMETER;
    return typeMatches ? ERROR_SUCCESS : ERROR_DATATYPE_MISMATCH;
}

} // namespace

void Device::accept(Visitor& visitor)
{
    visitor.visitDevice(this, getLink(0));
}

DeviceHandle Device::getHandle()
{
    if (const DeviceHandle handle = cachedHandle_)
        return handle;
    return properties_.with(
        [&](const std::string& properties) -> DeviceHandle { return cachedHandle_ = handleOf(properties); });
}

std::string Device::doGetProperties()
{
    return properties_.get();
}

void Device::setProperties(const std::string& properties)
{
    editProperties([&](std::string& current) { current = properties; });
}

void Device::editProperties(const std::function<void(std::string&)>& edit)
{
    properties_.with([&](std::string& properties) {
        edit(properties);
        cachedHandle_ = 0;
    });
}

void Device::adoptProperties(const std::string& properties)
{
    editProperties([&](std::string& current) { current = withIdentityOf(current, properties); });
}

Status Device::setByteArray(const char* descriptor, Data& value)
{
    if (const Status refusal = refusalOf(descriptor, PropertyAccessor::isByteArray(descriptor)))
        return refusal;
    return doSetByteArray(descriptor, value);
}

Status Device::setLong(const char* descriptor, std::uint32_t value)
{
    if (const Status refusal = refusalOf(descriptor, PropertyAccessor::isLong(descriptor)))
        return refusal;
    return doSetLong(descriptor, value);
}

Status Device::setString(const char* descriptor, const std::string& value)
{
    const bool typeMatches = PropertyAccessor::isString(descriptor) || isStringCommand(descriptor);
    if (const Status refusal = refusalOf(descriptor, typeMatches))
        return refusal;
    return doSetString(descriptor, value);
}

Status Device::doSetByteArray(const char*, Data&)
{
    return ERROR_INTERNAL_ERROR;
}

Status Device::doSetLong(const char*, std::uint32_t)
{
    return ERROR_INTERNAL_ERROR;
}

Status Device::doSetString(const char*, const std::string&)
{
    return ERROR_INTERNAL_ERROR;
}

Status Device::doOnConnectionLost()
{
    return ERROR_INVALID_FUNCTION;
}

Status Device::doOnConfigurationChange(const std::string&)
{
    return ERROR_INVALID_FUNCTION;
}

Status Device::doExchangeBidi(Data&, Data&)
{
    return ERROR_INVALID_FUNCTION;
}

void Device::doAcceptAsyncData(Data& data)
{
    data.setStatus(ERROR_INVALID_FUNCTION);
}

void Device::setTempBidiTimeoutFrom(std::string_view text)
{
    // Read as unsigned, "-1" would hold an exchange with a silent device for 49 days. And a number that wraps around
    // in 32 bits could turn a negative value into weeks, so one beyond their range asks for none as well.
    const std::optional<std::int32_t> timeout = parseInt32(text);
    setTempBidiTimeout(timeout && *timeout > 0 ? static_cast<Milliseconds>(*timeout) : 0);
}

Connectable* Device::getTransportConnection(const std::string& name)
{
    const std::string properties = getProperties();
    Transports& transports = Transports::getInstance();
    transports.keepLoadedFor(Transports::transportOf(properties), weak_from_this());
    ConnectionManager* lender = transports.getConnectionManager(properties);
    Connectable* connection = lender->getConnection(this, properties, name);
    if (!connection || connection == &NullConnectable::getInstance())
        return &NullConnectable::getInstance();

    loans_.with([&](std::list<Loan>& loans) {
        auto loan = std::ranges::find_if(loans, [&](const Loan& it) {
            return it.connection == connection && it.lender == lender && it.name == name;
        });
        if (loan == loans.end())
            loan = loans.insert(loans.end(), {connection, name, lender});
        ++loan->borrows;
    });
    return connection;
}

void Device::releaseTransportConnection(Connectable* connection)
{
    ConnectionManager* lender = count(connection, &Loan::borrows, -1);
    // A laser printer gives back a connection that it keeps, in place of an end of the hold.
    if (!lender)
        lender = count(connection, &Loan::borrows, 0);
    if (lender)
        lender->releaseConnection(connection);
}

std::uint32_t Device::holdConnection(Connectable* connection, bool keep)
{
    count(connection, &Loan::holds, keep ? 1 : -1);
    return keep ? connection->addRef() : connection->release();
}

Status Device::openConnection(Connectable& connection)
{
    const Status status = connection.open();
    if (status == ERROR_SUCCESS)
        count(&connection, &Loan::opens, 1);
    return status;
}

Status Device::closeConnection(Connectable& connection)
{
    return count(&connection, &Loan::opens, -1) ? connection.close() : ERROR_INVALID_FUNCTION;
}

Connectable* Device::findOpenConnection(const std::string& name)
{
    return findLoan(name, &Loan::opens);
}

Connectable* Device::findKeptConnection(const std::string& name)
{
    return findLoan(name, &Loan::holds);
}

bool Device::borrowAgain(Connectable& connection)
{
    const auto loan = loans_.with([&](const std::list<Loan>& loans) -> std::optional<Loan> {
        const auto found = std::ranges::find(loans, &connection, &Loan::connection);
        return found != loans.end() ? std::optional(*found) : std::nullopt;
    });
    if (!loan)
        return false;

    // A lender that throws lends nothing: the device still has to close and let go of what it holds.
    bool lentAgain = false;
    const Status failure = statusOf([&] {
        Connectable* lent = loan->lender->getConnection(this, getProperties(), loan->name);
        lentAgain = lent == &connection;
        if (!lentAgain && lent && lent != &NullConnectable::getInstance())
            loan->lender->releaseConnection(lent);
        return ERROR_SUCCESS;
    });
    if (failure != ERROR_SUCCESS)
        logError("Device::borrowAgain() handle=", getHandle(), ", connectionName=\"", loan->name,
                 "\" exception=", failure);
    if (lentAgain)
        count(&connection, &Loan::borrows, 1);
    return lentAgain;
}

ConnectionManager* Device::count(Connectable* connection, std::uint32_t Loan::*counter, int change)
{
    return loans_.with([&](std::list<Loan>& loans) -> ConnectionManager* {
        const auto isOf = [&](const Loan& loan) { return loan.connection == connection; };
        // Down from a loan whose count is above 0; up on the loan that is borrowed now, if there is one.
        auto loan = std::ranges::find_if(loans, [&](const Loan& it) {
            return isOf(it) && (change < 0 ? it.*counter != 0 : change == 0 || it.borrows != 0);
        });
        if (loan == loans.end() && change > 0)
            loan = std::ranges::find_if(loans, isOf);
        if (loan == loans.end())
            return nullptr;

        ConnectionManager* lender = loan->lender;
        (*loan).*counter += change;
        if (loan->borrows == 0 && loan->opens == 0 && loan->holds == 0)
            loans.erase(loan);
        return lender;
    });
}

Connectable* Device::findLoan(const std::string& name, std::uint32_t Loan::*counter)
{
    return loans_.with([&](const std::list<Loan>& loans) -> Connectable* {
        const auto loan =
            std::ranges::find_if(loans, [&](const Loan& it) { return it.name == name && it.*counter != 0; });
        return loan != loans.end() ? loan->connection : nullptr;
    });
}

} // namespace tavdex
