#pragma once

#include "foundation/registry/Localize.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace tavdex::test {

/// For tests that link the library's code directly: an installed product in a sandbox, and a `Localize` by which that
/// code takes itself for tvdxcore.dll, so that it finds the same settings and plug-ins.
class FoundationFixture : public testing::Test
{
protected:
    FoundationFixture()
    {
        registry::createKey(kLocalKey);
        Localize::createInstance(library.get());
    }

    ~FoundationFixture() override { Localize::destroyInstance(); }

    Sandbox sandbox;
    UniqueModule library{LoadLibraryA("tvdxcore.dll")};
};

} // namespace tavdex::test
