#pragma once

#include "foundation/Types.h"

#include <cstddef>

namespace tavdex {

/// Reads bytes that came from outside, front to back, and never past their end. Numbers are big-endian.
///
/// A read that does not fit gives zero or no bytes and fails the reader for good, so a parser reads a whole record and
/// then asks `ok()` once.
class ByteReader
{
public:
    explicit ByteReader(Bytes bytes, std::size_t position = 0) : bytes_(bytes) { skip(position); }

    bool ok() const { return ok_; }
    bool atEnd() const { return remaining() == 0; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

    Bytes readBytes(std::size_t count)
    {
        if (count > remaining()) {
            ok_ = false;
            position_ = bytes_.size();
            return {};
        }
        position_ += count;
        return bytes_.subspan(position_ - count, count);
    }

    void skip(std::size_t count) { readBytes(count); }
    std::uint8_t readU8() { return read<std::uint8_t>(); }
    std::uint16_t readU16() { return read<std::uint16_t>(); }
    std::uint32_t readU32() { return read<std::uint32_t>(); }

private:
    template <class Number>
    Number read()
    {
        Number number = 0;
        for (const std::uint8_t byte : readBytes(sizeof(Number)))
            number = static_cast<Number>(number << 8 | byte);
        return number;
    }

    Bytes bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

} // namespace tavdex
