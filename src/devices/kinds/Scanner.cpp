#include "devices/kinds/Scanner.h"

#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"

namespace tavdex {

Scanner::~Scanner() = default;

void Scanner::persist()
{
    DevicePersistence::getInstance().save(DeviceKind::Scanner, getProperties());
}

Connectable* Scanner::doGetConnection(const std::string& name)
{
    const TracedCall trace("Scanner::doGetConnection() ", name);
    return getTransportConnection(name);
}

} // namespace tavdex
