#include "netdiscovery/ip/IpLibrary.h"

namespace tavdex::netdiscovery {
namespace {

template <class Function>
void resolve(const BasicDll<DllHandler>& dll, const char* name, Function*& function)
{
    function = dll.getProcAddress<Function>(name);
}

} // namespace

std::string WinSockException::getCodeText() const
{
    return "WINSOCK(" + std::to_string(getCode()) + ") " + Win32Exception::getSystemMessage(getCode());
}

IpLibrary::IpLibrary(const OsVersion& os)
{
    resolve(winsock_, "WSAStartup", WSAStartup);
    resolve(winsock_, "WSACleanup", WSACleanup);
    resolve(winsock_, "WSAGetLastError", WSAGetLastError);
    resolve(winsock_, "WSAIoctl", WSAIoctl);
    resolve(winsock_, "socket", socket);
    resolve(winsock_, "closesocket", closesocket);
    resolve(winsock_, "bind", bind);
    resolve(winsock_, "connect", connect);
    resolve(winsock_, "send", send);
    resolve(winsock_, "sendto", sendto);
    resolve(winsock_, "recv", recv);
    resolve(winsock_, "recvfrom", recvfrom);
    resolve(winsock_, "select", select);
    resolve(winsock_, "ioctlsocket", ioctlsocket);
    resolve(winsock_, "inet_addr", inet_addr);
    resolve(winsock_, "inet_ntoa", inet_ntoa);
    resolve(winsock_, "ntohl", ntohl);
    resolve(winsock_, "ntohs", ntohs);
    resolve(winsock_, "htons", htons);
    resolve(winsock_, "htonl", htonl);
    resolve(winsock_, "getsockname", getsockname);
    resolve(winsock_, "gethostname", gethostname);
    resolve(winsock_, "gethostbyname", gethostbyname);
    resolve(winsock_, "gethostbyaddr", gethostbyaddr);
    resolve(winsock_, "setsockopt", setsockopt);
    resolve(winsock_, "shutdown", shutdown);
    resolve(winsock_, "listen", listen);
    resolve(winsock_, "accept", accept);
    resolve(winsock_, "WSAAddressToStringA", WSAAddressToStringA);
    resolve(winsock_, "WSAStringToAddressA", WSAStringToAddressA);

    // Windows Sockets stays loaded for good: each time it is unloaded, it may leave some of its own memory behind.
    HMODULE pinned = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "ws2_32.dll", &pinned);

    if (os.isXpOrLater()) {
        resolve(winsock_, "getaddrinfo", getaddrinfo);
        resolve(winsock_, "getnameinfo", getnameinfo);
        resolve(winsock_, "freeaddrinfo", freeaddrinfo);
        resolve(ipHelper_.emplace("iphlpapi.dll"), "GetAdaptersAddresses", GetAdaptersAddresses);
    }

    const Dll& icmp = ipHelper_ ? *ipHelper_ : icmp_.emplace("Icmp.dll");
    resolve(icmp, "IcmpCreateFile", IcmpCreateFile);
    resolve(icmp, "IcmpCloseHandle", IcmpCloseHandle);
    resolve(icmp, "IcmpSendEcho", IcmpSendEcho);

    WSADATA details;
    if (const int error = WSAStartup(MAKEWORD(2, 0), &details)) {
        const SourceLocation here;
        throw WinSockException("IpLibrary::IpLibrary() WSAStartup failed", error, here.file(), here.line);
    }
}

IpLibrary::~IpLibrary()
{
    WSACleanup();
}

} // namespace tavdex::netdiscovery
