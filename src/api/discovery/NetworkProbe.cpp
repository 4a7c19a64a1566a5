#include "api/discovery/DiscoveryManager.h"

namespace tavdex {

Status DiscoveryManager::parseDiscoveryParameters(const std::string&)
{
    // Without the network discovery component the probe cannot run, which stops no discovery.
    return ERROR_SUCCESS;
}

} // namespace tavdex
