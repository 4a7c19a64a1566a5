#pragma once

#include "devices/chain/Connectable.h"
#include "foundation/Singleton.h"

#include <map>

namespace tavdex::netdiscovery {

inline constexpr char kDiscoveryConnection[] = "discovery";
inline constexpr char kConfigurationConnection[] = "configuration";

/// Builds the connections of one type.
class ConnectionFactory : NonCopyable
{
public:
    virtual ~ConnectionFactory() = default;
    /// A chain below `upper`, named after its type; null when it cannot be built. It goes back through
    /// `releaseConnection`, closed.
    virtual Connectable* createConnection(Connectable& upper, const std::string& type, const std::string& parameters);
    virtual void releaseConnection(Connectable& /*connection*/) {}
    virtual std::string getTypes() { return {}; }
    virtual std::string getType() { return type_; }
    virtual void setType(const std::string& type) { type_ = type; }

private:
    std::string type_ = "default";
};

/// Passes each request to the factory of its type. Any thread may call it; a factory must not go while it is in use.
class HcpConnectionFactories : public ConnectionFactory, public Singleton<HcpConnectionFactories>
{
public:
    /// Deletes the factories that are still registered.
    ~HcpConnectionFactories() override;

    /// Null also for a type without a factory.
    Connectable* createConnection(Connectable& upper, const std::string& type, const std::string& parameters) override;
    void releaseConnection(Connectable& connection) override;
    /// The first answer that is not empty, in the order of the types.
    std::string getTypes() override;

    void addFactory(const std::string& type, ConnectionFactory& factory);
    void removeFactory(const std::string& type);

private:
    ConnectionFactory* findFactory(const std::string& type);

    Guarded<std::map<std::string, ConnectionFactory*>> factories_;
};

/// Builds chains of an `HcpProtocol` and an adapter. It is in the registry for as long as it lives.
class HcpConnectionFactory : public ConnectionFactory
{
public:
    ~HcpConnectionFactory() override;
    void releaseConnection(Connectable& connection) override;
    std::string getType() override { return fixedType_; }

protected:
    explicit HcpConnectionFactory(const char* type);

    template <class NetworkEnd, class... Arguments>
    Connectable* buildChain(Connectable& upper, const std::string& parameters, const Arguments&... forProtocol);

private:
    const std::string fixedType_;
};

class HcpDiscoveryConnectionFactory : public HcpConnectionFactory, public Singleton<HcpDiscoveryConnectionFactory>
{
public:
    HcpDiscoveryConnectionFactory() : HcpConnectionFactory(kDiscoveryConnection) {}

    Connectable* createConnection(Connectable& upper, const std::string& type, const std::string& parameters) override;
};

class HcpConfigurationConnectionFactory : public HcpConnectionFactory,
                                          public Singleton<HcpConfigurationConnectionFactory>
{
public:
    HcpConfigurationConnectionFactory() : HcpConnectionFactory(kConfigurationConnection) {}

    Connectable* createConnection(Connectable& upper, const std::string& type, const std::string& parameters) override;
};

} // namespace tavdex::netdiscovery
