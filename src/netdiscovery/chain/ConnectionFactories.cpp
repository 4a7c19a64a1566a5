#include "netdiscovery/chain/ConnectionFactories.h"

#include "foundation/Maps.h"
#include "netdiscovery/chain/HcpProtocol.h"
#include "netdiscovery/chain/UdpAdapters.h"

namespace tavdex::netdiscovery {

Connectable* ConnectionFactory::createConnection(Connectable&, const std::string&, const std::string&)
{
    return &NullConnectable::getInstance();
}

HcpConnectionFactories::~HcpConnectionFactories()
{
    factories_.with([](auto& factories) { deleteMapValues(factories); });
}

Connectable* HcpConnectionFactories::createConnection(Connectable& upper, const std::string& type,
                                                      const std::string& parameters)
{
    ConnectionFactory* factory = findFactory(type);
    return factory ? factory->createConnection(upper, type, parameters) : nullptr;
}

void HcpConnectionFactories::releaseConnection(Connectable& connection)
{
    if (ConnectionFactory* factory = findFactory(connection.getName()))
        factory->releaseConnection(connection);
}

std::string HcpConnectionFactories::getTypes()
{
    for (const auto& [type, factory] : factories_.get()) {
        if (std::string types = factory->getTypes(); !types.empty())
            return types;
    }
    return {};
}

void HcpConnectionFactories::addFactory(const std::string& type, ConnectionFactory& factory)
{
    factories_.with([&](auto& factories) { factories[type] = &factory; });
}

void HcpConnectionFactories::removeFactory(const std::string& type)
{
    factories_.with([&](auto& factories) { factories.erase(type); });
}

ConnectionFactory* HcpConnectionFactories::findFactory(const std::string& type)
{
    return factories_.with([&](auto& factories) { return factories.contains(type) ? factories.at(type) : nullptr; });
}

HcpConnectionFactory::HcpConnectionFactory(const char* type) : fixedType_(type)
{
    HcpConnectionFactories::getInstance().addFactory(fixedType_, *this);
}

HcpConnectionFactory::~HcpConnectionFactory()
{
    if (auto* registry = HcpConnectionFactories::findInstance())
        registry->removeFactory(fixedType_);
}

template <class NetworkEnd, class... Arguments>
Connectable* HcpConnectionFactory::buildChain(Connectable& upper, const std::string& parameters,
                                              const Arguments&... forProtocol)
{
    try {
        auto protocol = std::make_unique<HcpProtocol>(forProtocol...);
        auto adapter = std::make_unique<NetworkEnd>(parameters);
        protocol->setName(fixedType_);

        adapter->setLink(0, protocol.get());
        adapter->setLink(1, adapter.get());
        protocol->setLink(0, &upper);
        protocol->setLink(1, adapter.release());
        upper.setLink(0, protocol.get());
        return protocol.release();
    } catch (const Exception&) {
        return nullptr;
    }
}

void HcpConnectionFactory::releaseConnection(Connectable& connection)
{
    if (Connectable* upper = connection.getLink(0); upper && upper->getLink(0) == &connection)
        upper->setLink(0, nullptr);

    // The adapter first: its thread may be calling the protocol.
    delete connection.getLink(1);
    delete &connection;
}

Connectable* HcpDiscoveryConnectionFactory::createConnection(Connectable& upper, const std::string&,
                                                             const std::string& parameters)
{
    return buildChain<HcpUdpDiscoveryAdapter>(upper, parameters);
}

Connectable* HcpConfigurationConnectionFactory::createConnection(Connectable& upper, const std::string&,
                                                                 const std::string& parameters)
{
    return buildChain<HcpUdpAdapter>(upper, parameters, parameters);
}

} // namespace tavdex::netdiscovery
