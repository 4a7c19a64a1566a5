// tvdxusb1.dll

#include "simulator/transport/Transport.h"
#include "tavdex/nyx.h"

namespace tavdex::simulator {

constinit const TransportIdentity kIdentity{NYX_TRANSPORT_USB1, NYX_LOCAL_TRANSPORT};

} // namespace tavdex::simulator
