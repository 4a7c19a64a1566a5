#pragma once

#include "support/LibraryFixture.h"

namespace tavdex::test {

/// Registers `client`, after writing the settings without which the library offers no card reports.
inline Status registerForCardReports()
{
    registry::setText(kLocalKey + "Transports\\Network", "RUV3", "ruv3.dll");
    registry::setLong(kLocalKey + "Runtime\\SupportedDevices", "RUV3KELCARDREADER", 1);
    return NyxRegisterForReportsCardReader(LibraryFixture::client, LibraryFixture::onCardReport);
}

} // namespace tavdex::test
