#pragma once

#include "foundation/Types.h"

#include <windows.h>

/// Finds network devices by DNS service discovery. These functions are the way in; none of them throws, and the DLL
/// does not export them.
///
/// Any thread may call them. `Discover` and `Enumerate` wait for each other, but `Uninitialize` must not run beside
/// either.
namespace tavdex::netdiscovery {

/// Builds the component, unless it stands already. Calls are not counted, and the module is not used.
Status Initialize(HMODULE module);

/// Tears the component down, with the records of the last discovery.
Status Uninitialize();

/// Sends the query, waits for replies and keeps one record per device interface until the next discovery. Succeeds also
/// when nobody answers. The parameters are elements; the empty text asks on every local subnet.
///
/// - "LocalSubnets": "1" asks on every local IPv4 subnet.
/// - "RemoteSubnets": entries "address;", "address:netmask;" or, for a unicast target, "address|1:netmask;".
/// - "UNICAST": "1" makes every remote entry a unicast target.
/// - "IPV6": "1" takes "RemoteSubnets" as one IPv6 address.
/// - "UnicastAddress": an address or host name whose answer alone is wanted. It may occur several times.
/// - "PORTRANGEMIN" and "PORTRANGEMAX": the local ports to send from.
/// - "TIMEOUT": how long to wait, in milliseconds. It stays in force for later discoveries.
Status Discover(const char* parameters);

/// Copies the records that have every element of `filter` with the same value, each with its terminating zero. Writes
/// `needed` in any case, and answers ERROR_INSUFFICIENT_BUFFER when that is more than `size`. No pointer may be null.
Status Enumerate(char* buffer, std::uint32_t size, std::uint32_t* needed, const char* filter);

/// Ends the use of Windows Sockets, which outlasts `Uninitialize`. For the library's tear-down, once no discovery runs
/// and no `IPConfiguration` is in use.
void releaseIpLibrary();

} // namespace tavdex::netdiscovery
