#pragma once

#include "foundation/text/Passwords.h"
#include "foundation/text/Text.h"

namespace tavdex {

/// A log piece that shows bytes of an exchange, unless they may hold a password. Since a device may repeat what it was
/// sent, the reply to such a request is not shown either.
struct ExchangeDump
{
    enum class Form { Hex, Printable };

    Bytes request;
    Bytes shown;
    Form form = Form::Hex;

    std::string operator()() const
    {
        if (mayHoldPassword(request) || mayHoldPassword(shown))
            return kNotShown;
        return form == Form::Hex ? bytesToHex(shown) : printableText(shown, false);
    }
};

} // namespace tavdex
