#include "plugins/HostIdentity.h"

#include <winsock2.h>

#include <iphlpapi.h>
#include <nb30.h>

#include <cstring>

namespace tavdex {
namespace {

constexpr std::size_t kMostNetBiosNames = 30;
/// A host whose adapters do not fit has no answer from the IP Helper.
constexpr std::size_t kAdapterListSize = 2048;

bool askNetBios(const BasicDll<DllHandler>& library, Data& address)
{
    auto* netbios = library.getProcAddress<decltype(Netbios)>("Netbios");

    NCB reset{};
    reset.ncb_command = NCBRESET;
    if (netbios(&reset) != NRC_GOODRET)
        return false;

    struct
    {
        ADAPTER_STATUS adapter;
        NAME_BUFFER names[kMostNetBiosNames];
    } answer{};
    constexpr char kThisHost[NCBNAMSZ] = "*              ";

    NCB query{};
    query.ncb_command = NCBASTAT;
    std::memcpy(query.ncb_callname, kThisHost, sizeof kThisHost);
    query.ncb_buffer = reinterpret_cast<UCHAR*>(&answer);
    query.ncb_length = sizeof answer;
    if (netbios(&query) != NRC_GOODRET)
        return false;

    address.append(answer.adapter.adapter_address, AdapterAddressSource::kAddressLength);
    return true;
}

bool askIpHelper(const BasicDll<DllHandler>& library, Data& address)
{
    alignas(IP_ADAPTER_INFO) BYTE buffer[kAdapterListSize] = {};
    ULONG length = sizeof buffer;
    auto* adapters = reinterpret_cast<IP_ADAPTER_INFO*>(buffer);
    if (library.getProcAddress<decltype(GetAdaptersInfo)>("GetAdaptersInfo")(adapters, &length) != ERROR_SUCCESS ||
        length == 0)
        return false;

    address.append(adapters->Address, AdapterAddressSource::kAddressLength);
    return true;
}

} // namespace

AdapterAddressSource::AdapterAddressSource(const char* libraryName, Query query) : query_(query)
{
    ignoreFailure([&] { library_.emplace(libraryName); });
}

bool AdapterAddressSource::getAdapterAddress(Data& address) const
{
    address.clear();
    bool found = false;
    ignoreFailure([&] { found = library_ && query_(*library_, address); });
    return found;
}

NetBiosLibrary::NetBiosLibrary() : AdapterAddressSource("NetApi32", askNetBios) {}

IpHelperLibrary::IpHelperLibrary() : AdapterAddressSource("iphlpapi.dll", askIpHelper) {}

} // namespace tavdex
