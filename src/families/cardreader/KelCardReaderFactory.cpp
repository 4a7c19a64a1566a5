#include "families/cardreader/KelCardReaderFactory.h"

#include "families/cardreader/KelCardReader.h"
#include "foundation/log/Log.h"

namespace tavdex {

using KelCardReaderSession = FamilySession<CardReaderSession, KelCardReader>;

KelCardReaderFactory::KelCardReaderFactory(bool registerIt)
    : DeviceFactory(NYX_FAMILY_KEL_CARD_READER, DeviceKind::CardReader, registerIt)
{}

std::unique_ptr<CardReaderSession> KelCardReaderFactory::doMakeCardReader(const std::string& properties)
{
    const TracedCall trace("KelCardReaderFactory::doMakeCardReader() ", properties);
    return make<KelCardReaderSession>(properties);
}

std::unique_ptr<Device> KelCardReaderFactory::doMakeDevice(const std::string& properties)
{
    const TracedCall trace("KelCardReaderFactory::doMakeDevice() ", properties);
    return make<KelCardReader>(properties);
}

} // namespace tavdex
