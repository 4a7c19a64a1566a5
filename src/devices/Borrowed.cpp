#include "devices/Borrowed.h"

#include "plugins/transports/Transports.h"

namespace tavdex {
namespace {

VisitorManager* visitorManagerOf(Device& device)
{
    Transports& transports = Transports::getInstance();
    const std::string properties = device.getProperties();
    transports.keepLoadedFor(Transports::transportOf(properties), device.weak_from_this());
    return transports.getVisitorManager(properties);
}

} // namespace

BorrowedVisitor::BorrowedVisitor(Device& device, const std::string& name)
    : device_(device), manager_(visitorManagerOf(device)), visitor_(manager_->getVisitor(name))
{
    if (!visitor_) {
        visitor_ = &standIn_;
        abandon();
    }
}

BorrowedVisitor::~BorrowedVisitor()
{
    if (manager_)
        ignoreFailure([&] { manager_->releaseVisitor(visitor_); });
}

Status BorrowedVisitor::sendThrough(Connectable& connection)
{
    visitor_->setNode(&device_);
    connection.accept(*visitor_);
    return visitor_->getStatus();
}

Status BorrowedVisitor::sendThrough(Connectable& connection, Data& data)
{
    visitor_->setData(&data);
    return sendThrough(connection);
}

} // namespace tavdex
