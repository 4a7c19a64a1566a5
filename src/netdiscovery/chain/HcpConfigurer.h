#pragma once

#include "foundation/Singleton.h"
#include "netdiscovery/chain/Visitors.h"

namespace tavdex::netdiscovery {

/// The upper end for configuration connections. No entry function of the component makes one.
class HcpConfigurer : public Adapter, public Singleton<HcpConfigurer>
{
public:
    using Adapter::doAccept;
    void doAccept(Data&) override {}

    void accept(Visitor& visitor) override
    {
        if (auto* own = dynamic_cast<HcpVisitor*>(&visitor))
            own->visitHcpConfigurer(*this, getLink(0));
        else
            Adapter::accept(visitor);
    }
};

} // namespace tavdex::netdiscovery
