#pragma once

// Two ways to the hardware address of the host's network adapter. Each loads its Windows library on first use and keeps
// it for the life of the process; on a host without that library it answers false.

#include "export/common/BasicDll.h"
#include "foundation/Data.h"
#include "foundation/Singleton.h"

#include <optional>

namespace tavdex {

class AdapterAddressSource
{
public:
    static constexpr std::uint32_t kAddressLength = 6;

    /// Leaves the six bytes in `address`, or nothing.
    bool getAdapterAddress(Data& address) const;

protected:
    using Library = BasicDll<DllHandler>;
    using Query = bool (*)(const Library& library, Data& address);

    AdapterAddressSource(const char* libraryName, Query query);

private:
    std::optional<Library> library_;
    Query query_;
};

class NetBiosLibrary : public AdapterAddressSource, public Singleton<NetBiosLibrary>
{
public:
    NetBiosLibrary();
};

class IpHelperLibrary : public AdapterAddressSource, public Singleton<IpHelperLibrary>
{
public:
    IpHelperLibrary();
};

} // namespace tavdex
