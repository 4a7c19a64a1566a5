// The parsers' files refer to these two, which need Windows. No parser calls them.

#include "foundation/errors/Exception.h"
#include "foundation/text/Text.h"

#include <cstdlib>

namespace tavdex {

std::string Win32Exception::getSystemMessage(Status)
{
    std::abort();
}

std::string toNarrow(std::wstring_view, std::uint32_t)
{
    std::abort();
}

} // namespace tavdex
