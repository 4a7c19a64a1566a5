#include "devices/kinds/CardReader.h"

#include "devices/persistence/DevicePersistence.h"
#include "foundation/log/Log.h"

namespace tavdex {

CardReader::~CardReader() = default;

void CardReader::persist()
{
    DevicePersistence::getInstance().save(DeviceKind::CardReader, getProperties());
}

Connectable* CardReader::doGetConnection(const std::string& name)
{
    const TracedCall trace("CardReader::doGetConnection() ", name);
    return getTransportConnection(name);
}

} // namespace tavdex
