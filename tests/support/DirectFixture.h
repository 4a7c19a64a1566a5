#pragma once

// The fixtures of LibraryFixture.h, for tests that link the library's code directly. They call the same exports, and
// can also reach the services behind them.

#include "api/system/System.h"
#include "support/FakeClock.h"
#include "support/LibraryFixture.h"

namespace tavdex::test {

/// Has the linked code take itself for tvdxcore.dll, so that it finds the same settings and plug-ins.
template <class Fixture>
class Direct : public Fixture
{
protected:
    Direct() { System::setModule(library_.get()); }

private:
    UniqueModule library_{LoadLibraryA("tvdxcore.dll")};
};

/// The same, with the library's time in the test's hands.
template <class Fixture>
class WithFakeClock : public Direct<Fixture>
{
protected:
    FakeClock clock;
};

using DirectFixture = Direct<LibraryFixture>;
using FakeClockFixture = WithFakeClock<LibraryFixture>;

} // namespace tavdex::test
