#pragma once

#include "foundation/Types.h"

#include <string>
#include <vector>

namespace tavdex {

/// The byte buffer that carries every command, reply, report and binary value: a growable array with a read position,
/// the status of the operation that carried it and the count of bytes that a transport moved.
///
/// One thread uses a buffer at a time. Plug-ins call it through its virtual operations, whose order is fixed.
class Data
{
public:
    static constexpr std::uint8_t kDefaultFill = 0xFF;

    Data() = default;
    explicit Data(std::uint32_t size, std::uint8_t fill = kDefaultFill);
    /// A null pointer gives an empty buffer.
    Data(const std::uint8_t* bytes, std::uint32_t length);
    explicit Data(Bytes bytes);
    /// The characters, without a terminating zero.
    explicit Data(const std::string& text);
    /// Copying takes the unread bytes, the status and the count.
    Data(const Data& other);
    Data& operator=(const Data& other);

    virtual ~Data();
    /// The number of unread bytes.
    virtual std::uint32_t getSize() const;
    /// The first unread byte; null while the buffer stores no byte at all.
    virtual const std::uint8_t* getData() const;
    /// Skips `count` bytes, or none when fewer remain. With `compact`, then erases all that has been read.
    virtual void consume(std::uint32_t count, bool compact);
    virtual void setStatus(Status status);
    virtual void setCount(std::uint32_t count);
    virtual std::uint32_t getCount() const;
    virtual Status getStatus() const;
    virtual void append(const std::uint8_t* bytes, std::uint32_t count);
    virtual void append(const Data& other);
    /// Also resets the status and the count.
    virtual void clear();
    /// Puts `count` bytes over the last unread ones and leaves exactly those unread. False when fewer remain.
    virtual bool overwriteTail(const std::uint8_t* bytes, std::uint32_t count);

    /// The unread bytes, valid until the buffer changes.
    Bytes bytes() const { return {getData(), getSize()}; }

    /// Compares the unread bytes alone.
    friend bool operator==(const Data& left, const Data& right);

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    Status status_ = status::Success;
    std::uint32_t count_ = 0;
};

} // namespace tavdex
