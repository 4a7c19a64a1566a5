#include "devices/sessions/CardReaderSession.h"

namespace tavdex {

void CardReaderSession::setProperties(const std::string& properties)
{
    if (hasDevice())
        doSetProperties(properties);
}

} // namespace tavdex
