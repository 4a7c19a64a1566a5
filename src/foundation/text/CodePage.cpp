// The one conversion of Text.h that needs Windows.

#include "foundation/text/Text.h"

#include <windows.h>

namespace tavdex {

std::string toNarrow(std::wstring_view text, std::uint32_t codePage)
{
    const auto convert = [&](char* buffer, int size) {
        return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), buffer, size, nullptr,
                                   nullptr);
    };

    const int length = convert(nullptr, 0);
    std::string narrow(length, '\0');
    narrow.resize(convert(narrow.data(), length));
    return narrow;
}

} // namespace tavdex
