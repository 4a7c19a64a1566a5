// tvdx_ip1.dll

#include "simulator/transport/Transport.h"
#include "tavdex/nyx.h"

namespace tavdex::simulator {

constinit const TransportIdentity kIdentity{NYX_TRANSPORT_IPV4, NYX_NETWORK_TRANSPORT};

} // namespace tavdex::simulator
