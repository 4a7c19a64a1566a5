#include "foundation/Data.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace tavdex {

Data::Data(std::uint32_t size, std::uint8_t fill) : bytes_(size, fill) {}

Data::Data(const std::uint8_t* bytes, std::uint32_t length) : Data(Bytes(bytes, bytes ? length : 0)) {}

Data::Data(Bytes bytes) : bytes_(bytes.begin(), bytes.end()) {}

Data::Data(const std::string& text) : Data(asBytes(text)) {}

Data::Data(const Data& other) : Data(other.bytes())
{
    status_ = other.getStatus();
    count_ = other.getCount();
}

Data& Data::operator=(const Data& other)
{
    if (this != &other) {
        const Bytes unread = other.bytes();
        bytes_.assign(unread.begin(), unread.end());
        position_ = 0;
        status_ = other.getStatus();
        count_ = other.getCount();
    }
    return *this;
}

Data::~Data() = default;

std::uint32_t Data::getSize() const
{
    return static_cast<std::uint32_t>(bytes_.size() - position_);
}

const std::uint8_t* Data::getData() const
{
    return bytes_.empty() ? nullptr : bytes_.data() + position_;
}

void Data::consume(std::uint32_t count, bool compact)
{
    if (count <= getSize())
        position_ += count;
    if (compact) {
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ = 0;
    }
}

void Data::setStatus(Status status)
{
    status_ = status;
}

void Data::setCount(std::uint32_t count)
{
    count_ = count;
}

std::uint32_t Data::getCount() const
{
    return count_;
}

Status Data::getStatus() const
{
    return status_;
}

void Data::append(const std::uint8_t* bytes, std::uint32_t count)
{
    if (!bytes)
        return;

    // Growing may move the array from under bytes that are the buffer's own.
    const std::less<> before;
    if (!before(bytes, bytes_.data()) && before(bytes, bytes_.data() + bytes_.size())) {
        const std::vector<std::uint8_t> copy(bytes, bytes + count);
        bytes_.insert(bytes_.end(), copy.begin(), copy.end());
    } else {
        bytes_.insert(bytes_.end(), bytes, bytes + count);
    }
}

void Data::append(const Data& other)
{
    append(other.getData(), other.getSize());
}

void Data::clear()
{
    bytes_.clear();
    position_ = 0;
    status_ = status::Success;
    count_ = 0;
}

bool Data::overwriteTail(const std::uint8_t* bytes, std::uint32_t count)
{
    if (count > getSize())
        return false;
    position_ = bytes_.size() - count;
    if (count != 0)
        std::memmove(&bytes_[position_], bytes, count);
    return true;
}

bool operator==(const Data& left, const Data& right)
{
    return std::ranges::equal(left.bytes(), right.bytes());
}

} // namespace tavdex
