#pragma once

// For tests that link the library's code directly: that code calls the system through this program's import table,
// whose entries a test can point elsewhere, as in
//
//     extern "C" decltype(&GetACP) __imp_GetACP;
//     const ReplacedImport utf8(__imp_GetACP, []() -> UINT { return CP_UTF8; });

#include "foundation/Types.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <type_traits>

namespace tavdex::test {

/// Points the entry at the replacement for its scope.
template <class Function>
class ReplacedImport : NonCopyable
{
public:
    ReplacedImport(Function& entry, std::type_identity_t<Function> replacement) : entry_(entry), original_(entry)
    {
        DWORD before = 0;
        EXPECT_TRUE(VirtualProtect(&entry_, sizeof entry_, PAGE_READWRITE, &before));
        entry_ = replacement;
    }

    ~ReplacedImport() { entry_ = original_; }

private:
    Function& entry_;
    Function original_;
};

} // namespace tavdex::test
