#pragma once

#include "support/LibraryFixture.h"

namespace tavdex::test {

/// Registers `client`, after writing the settings that this needs.
inline Status registerForCardReports()
{
    registry::offerCardReports();
    return NyxRegisterForReportsCardReader(LibraryFixture::client, LibraryFixture::onCardReport);
}

} // namespace tavdex::test
