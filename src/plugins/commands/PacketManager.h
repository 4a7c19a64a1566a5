#pragma once

#include "foundation/Data.h"

namespace tavdex {

/// An interpreter's packet framing. Only plug-ins call it; the order of its operations is part of their interface.
class PacketManager
{
public:
    virtual Status process(const Data& in, Data& out, std::uint32_t* size) = 0;
    virtual Status flush(Data& out) = 0;

protected:
    ~PacketManager() = default;
};

/// No framing: the bytes pass as they are.
class NullPacketManager final : public PacketManager
{
public:
    Status process(const Data& in, Data& out, std::uint32_t* size) override
    {
        out = in;
        *size = in.getSize();
        return status::Success;
    }

    Status flush(Data&) override { return status::InvalidFunction; }
};

} // namespace tavdex
