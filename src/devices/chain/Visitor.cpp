#include "devices/chain/Visitor.h"

namespace tavdex {
namespace {

NullVisitor nullVisitor;

} // namespace

void Visitor::setTimeout(Milliseconds timeout)
{
    if (timeout != 0)
        timeout_ = timeout;
}

void Visitor::forwardAlongChain(Connectable* node, Connectable* from)
{
    const bool cameFromLink0 = node_ == from;
    setNode(node);
    if (cameFromLink0)
        node->forwardToLink1(*this);
    else
        node->forwardToLink0(*this);
}

VisitorManager::~VisitorManager() = default;

Visitor* VisitorManager::getVisitor(const std::string&)
{
    return new NullVisitor;
}

void VisitorManager::releaseVisitor(Visitor* visitor)
{
    delete visitor;
}

Visitor* NullVisitorManager::getVisitor(const std::string&)
{
    return &nullVisitor;
}

} // namespace tavdex
