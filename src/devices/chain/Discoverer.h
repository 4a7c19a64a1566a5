#pragma once

#include "devices/chain/Subject.h"

namespace tavdex {

/// Finds the devices of one transport. While `discover` or `discoverSpecific` runs, it reports each through
/// `notify(text)`, with the device's whole property text, "Handle" included.
///
/// `discoverSpecific` and `cancelDiscovery` may be called while a discovery runs on another thread. The order of the
/// virtual operations is part of the plug-in interface.
class Discoverer : public Subject
{
public:
    virtual Status discover(const std::string& /*parameters*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status discoverSpecific(const std::string& /*deviceProperties*/) { return ERROR_SUCCESS; }
    virtual Status getDiscoveryDefaults(char* /*buffer*/, std::uint32_t /*size*/, std::uint32_t* /*needed*/)
    {
        return ERROR_INVALID_FUNCTION;
    }
    virtual Status setDiscoveryDefaults(const char* /*defaults*/) { return ERROR_INVALID_FUNCTION; }
    virtual Status cancelDiscovery(const std::string& /*parameters*/) { return ERROR_INVALID_FUNCTION; }

    const std::string& getName() const { return name_; }

private:
    std::string name_ = "Discoverer";
};

/// Stands in for a transport that is not installed: it succeeds, and finds nothing.
class NullDiscoverer : public Discoverer
{
public:
    Status discover(const std::string&) override { return ERROR_SUCCESS; }
};

} // namespace tavdex
