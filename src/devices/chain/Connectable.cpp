#include "devices/chain/Connectable.h"

#include "devices/chain/Visitor.h"

namespace tavdex {
namespace {

NullConnectable nullConnectable;

} // namespace

Connectable* Connectable::getLink(int side)
{
    return links_[side == 0 ? 0 : 1];
}

bool Connectable::setLink(int side, Connectable* node)
{
    if (side != 0 && side != 1)
        return false;
    links_[side] = node;
    return true;
}

void Connectable::doAccept(Notification&) {}

void Connectable::doAccept(Data& data)
{
    data.setStatus(ERROR_INVALID_FUNCTION);
}

void Connectable::accept(Visitor& visitor)
{
    visitor.setStatus(ERROR_INVALID_FUNCTION);
}

void Connectable::forwardToLink0(Visitor& visitor)
{
    if (links_[0])
        links_[0]->accept(visitor);
}

void Connectable::forwardToLink1(Visitor& visitor)
{
    if (links_[1])
        links_[1]->accept(visitor);
}

void Connectable::write(Data& data)
{
    data.setStatus(ERROR_INVALID_FUNCTION);
}

Status Connectable::doOpen()
{
    return ERROR_SUCCESS;
}

Status Connectable::doClose()
{
    return ERROR_SUCCESS;
}

void Connectable::doSetName(std::string name)
{
    name_ = std::move(name);
}

std::string Connectable::doGetName()
{
    return name_;
}

void Connectable::setId(std::uint32_t id)
{
    id_ = id;
}

std::uint32_t Connectable::getId()
{
    return id_;
}

Status Connectable::open()
{
    const Status status = useCount_ == AtomicCounter(0) ? doOpen() : ERROR_SUCCESS;
    if (status == ERROR_SUCCESS)
        useCount_.increment();
    return status;
}

Status Connectable::close()
{
    // A node that is not open stays so, and its transport is not asked to close it twice. Were its count to wrap,
    // every later open would pass by `doOpen` and succeed: for the Null one, that of every device without a transport.
    if (useCount_ == AtomicCounter(0))
        return ERROR_INVALID_HANDLE;
    return useCount_.decrement() == 0 ? doClose() : ERROR_SUCCESS;
}

void Adapter::accept(Visitor& visitor)
{
    visitor.visitAdapter(this, getLink(0));
}

NullConnectable::NullConnectable()
{
    setName("null");
}

NullConnectable& NullConnectable::getInstance()
{
    return nullConnectable;
}

void NullConnectable::doAccept(Data& data)
{
    data.setStatus(ERROR_INVALID_HANDLE);
}

void NullConnectable::write(Data& data)
{
    data.setStatus(ERROR_INVALID_HANDLE);
}

Status NullConnectable::doOpen()
{
    return ERROR_INVALID_HANDLE;
}

Status NullConnectable::doClose()
{
    return ERROR_INVALID_HANDLE;
}

Connectable* ConnectionManager::getConnection(Device*, const std::string&, const std::string&)
{
    return &nullConnectable;
}

void ConnectionManager::releaseConnection(Connectable*) {}

} // namespace tavdex
