#pragma once

#include "export/common/BasicDll.h"
#include "foundation/Singleton.h"
#include "foundation/system/OsVersion.h"

// Each of these needs the ones before it.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

#include <optional>

namespace tavdex::netdiscovery {

/// An exception whose code is a Windows Sockets error.
class WinSockException : public Exception
{
public:
    using Exception::Exception;

    std::string getCodeText() const override;
};

/// The socket, IP Helper and ICMP functions, looked up at run time, so that a program that never discovers loads none
/// of their DLLs. Holds one start-up of Windows Sockets. Any thread may call through it.
///
/// It is no part of the component that `Initialize` builds: `IPConfiguration` uses it at any time. It lives from its
/// first use to the library's tear-down.
class IpLibrary : public Singleton<IpLibrary>
{
public:
    /// Throws when a DLL or a function is missing, or Windows Sockets does not start.
    explicit IpLibrary(const OsVersion& os = OsVersion::getInstance());
    ~IpLibrary();

    decltype(::WSAStartup)* WSAStartup = nullptr;
    decltype(::WSACleanup)* WSACleanup = nullptr;
    decltype(::WSAGetLastError)* WSAGetLastError = nullptr;
    decltype(::WSAIoctl)* WSAIoctl = nullptr;
    decltype(::socket)* socket = nullptr;
    decltype(::closesocket)* closesocket = nullptr;
    decltype(::bind)* bind = nullptr;
    decltype(::connect)* connect = nullptr;
    decltype(::send)* send = nullptr;
    decltype(::sendto)* sendto = nullptr;
    decltype(::recv)* recv = nullptr;
    decltype(::recvfrom)* recvfrom = nullptr;
    decltype(::select)* select = nullptr;
    decltype(::ioctlsocket)* ioctlsocket = nullptr;
    decltype(::inet_addr)* inet_addr = nullptr;
    decltype(::inet_ntoa)* inet_ntoa = nullptr;
    decltype(::ntohl)* ntohl = nullptr;
    decltype(::ntohs)* ntohs = nullptr;
    decltype(::htons)* htons = nullptr;
    decltype(::htonl)* htonl = nullptr;
    decltype(::getsockname)* getsockname = nullptr;
    decltype(::gethostname)* gethostname = nullptr;
    decltype(::gethostbyname)* gethostbyname = nullptr;
    decltype(::gethostbyaddr)* gethostbyaddr = nullptr;
    decltype(::setsockopt)* setsockopt = nullptr;
    decltype(::shutdown)* shutdown = nullptr;
    decltype(::listen)* listen = nullptr;
    decltype(::accept)* accept = nullptr;
    decltype(::getaddrinfo)* getaddrinfo = nullptr; ///< null before Windows XP
    decltype(::getnameinfo)* getnameinfo = nullptr; ///< null before Windows XP
    decltype(::WSAAddressToStringA)* WSAAddressToStringA = nullptr;
    decltype(::WSAStringToAddressA)* WSAStringToAddressA = nullptr;
    decltype(::freeaddrinfo)* freeaddrinfo = nullptr;                 ///< null before Windows XP
    decltype(::GetAdaptersAddresses)* GetAdaptersAddresses = nullptr; ///< null before Windows XP
    decltype(::IcmpCreateFile)* IcmpCreateFile = nullptr;
    decltype(::IcmpCloseHandle)* IcmpCloseHandle = nullptr;
    decltype(::IcmpSendEcho)* IcmpSendEcho = nullptr;

private:
    using Dll = BasicDll<DllHandler>;

    Dll winsock_{"ws2_32.dll"};
    std::optional<Dll> ipHelper_;
    std::optional<Dll> icmp_;
};

} // namespace tavdex::netdiscovery
