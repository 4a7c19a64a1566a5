#include "foundation/log/LoggerComponent.h"

namespace tavdex::component {

LoggerComponent All("All", level::All);
LoggerComponent Bidi("Bidi", level::All);
LoggerComponent ComClientBidi("ComClientBidi", level::All);
LoggerComponent ComClient("ComClient", 0);
LoggerComponent COMServer("COMServer", 0);
LoggerComponent CfgUtil("CfgUtil", 0);
LoggerComponent Ruv1Transport("Ruv1Transport", 0);
LoggerComponent Ruv3Transport("Ruv3Transport", 0);
LoggerComponent Ip1Transport("Ip1Transport", 0);
LoggerComponent Ip1Discovery("Ip1Discovery", 0);
LoggerComponent LegacyClient("LegacyClient", level::All);
LoggerComponent PortMonitorUI("PortMonitorUI", level::All);
LoggerComponent PPClient("PPClient", 0);
LoggerComponent PPServer("PPServer", 0);
LoggerComponent PrintMonitor("PrintMonitor", level::All);
LoggerComponent Server("Server", 0);
LoggerComponent Special("Special", 0);
LoggerComponent Transport("Transport", 0);
LoggerComponent Usb1Transport("Usb1Transport", 0);
LoggerComponent Usb1Discovery("Usb1Discovery", 0);
LoggerComponent Usb1Hid("Usb1Hid", 0);
LoggerComponent Par1Transport("Par1Transport", 0);
LoggerComponent Shared("Shared", 0);
LoggerComponent Utility("Utility", 0);
LoggerComponent InstallHelper("InstallHelper", 0);
LoggerComponent Hcp("Hcp", 0);
LoggerComponent NpaInterpreter("NpaInterpreter", 0);
LoggerComponent EscInterpreter("EscInterpreter", 0);
LoggerComponent ObjInterpreter("ObjInterpreter", 0);
LoggerComponent Interpreters("Interpreters", 0);
LoggerComponent ComponentInstall("ComponentInstall", 0);

} // namespace tavdex::component
