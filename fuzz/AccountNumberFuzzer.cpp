// The first block of a print job. The input's first byte is the scan limit.

#include "Fuzzer.h"
#include "families/orvprinter/AccountNumber.h"
#include "foundation/text/Text.h"

namespace tavdex {

void fuzz(Bytes input)
{
    constexpr std::string_view kMarker = "\n@PJL LJOBINFO ACCOUNTNUMBER = ";
    if (input.empty())
        return;

    const std::string_view block = asText(input.subspan(1));
    const auto number = findAccountNumber(asBytes(block), input.front());
    if (!number)
        return;

    assert(block.find(kMarker) <= input.front());
    assert(number->size() <= 21 && !contains(*number, "\"") && contains(block, *number));
    assert(findAccountNumber(asBytes(block), UINT32_MAX) == number);
}

} // namespace tavdex
