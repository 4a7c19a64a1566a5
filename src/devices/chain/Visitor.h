#pragma once

#include "devices/chain/Connectable.h"

namespace tavdex {

/// One named operation of a transport, carried along a connection. The caller sets the device as its node, lets the
/// connection accept it and reads its status. A node's `accept` calls the visit of its kind with itself and its link 0.
///
/// One thread uses a visitor at a time. The order of the virtual operations is part of the plug-in interface.
class Visitor : NonCopyable
{
public:
    static constexpr Milliseconds kDefaultTimeout = 4000;

    virtual ~Visitor() = default;
    // The ends of a chain do nothing by default; all other kinds of node pass the visitor on.
    virtual void visitProtocol(Connectable* node, Connectable* from) { forwardAlongChain(node, from); }
    virtual void visitNode2(Connectable* node, Connectable* from) { forwardAlongChain(node, from); }
    virtual void visitNode3(Connectable* node, Connectable* from) { forwardAlongChain(node, from); }
    virtual void visitNode4(Connectable* node, Connectable* from) { forwardAlongChain(node, from); }
    virtual void visitAdapter(Connectable* /*node*/, Connectable* /*from*/) {}
    virtual void visitNode6(Connectable* node, Connectable* from) { forwardAlongChain(node, from); }
    virtual void visitNode7(Connectable* node, Connectable* from) { forwardAlongChain(node, from); }
    virtual void visitDevice(Connectable* /*node*/, Connectable* /*from*/) {}
    virtual void setNode(Connectable* node) { node_ = node; }
    /// The request, and room for the reply. Stays the caller's.
    virtual void setData(Data* data) { data_ = data; }
    virtual Data* getData() { return data_; }
    virtual Connectable* getNode() { return node_; }
    virtual Status getStatus() { return status_; }
    /// A second outcome, for the plug-ins' own use.
    virtual void setResult(std::uint32_t result) { result_ = result; }
    virtual std::uint32_t getResult() { return result_; }

    void setStatus(Status status) { status_ = status; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    /// 0 changes nothing.
    void setTimeout(Milliseconds timeout);
    Milliseconds getTimeout() const { return timeout_; }

protected:
    /// Moves on to `node`, and from there away from the side that the visitor came from.
    void forwardAlongChain(Connectable* node, Connectable* from);

private:
    Status status_ = ERROR_SUCCESS;
    Connectable* node_ = nullptr;
    Data* data_ = nullptr;
    std::uint32_t result_ = 0;
    Milliseconds timeout_ = kDefaultTimeout;
    std::string name_;
};

/// Stands in for an operation that the transport does not have: it ends with ERROR_INVALID_FUNCTION.
class NullVisitor : public Visitor
{
public:
    void visitProtocol(Connectable*, Connectable*) override { setStatus(ERROR_INVALID_FUNCTION); }
    void visitAdapter(Connectable*, Connectable*) override { setStatus(ERROR_INVALID_FUNCTION); }
    void visitNode6(Connectable*, Connectable*) override { setStatus(ERROR_INVALID_FUNCTION); }
};

/// Where a transport hands out its visitors, on any thread. By default each is a new `NullVisitor`, and is deleted when
/// it comes back.
class VisitorManager : NonCopyable
{
public:
    virtual ~VisitorManager() = 0;
    virtual Visitor* getVisitor(const std::string& name);
    virtual void releaseVisitor(Visitor* visitor);
};

/// Answers every name with the one static `NullVisitor`.
class NullVisitorManager : public VisitorManager
{
public:
    Visitor* getVisitor(const std::string& name) override;
    void releaseVisitor(Visitor*) override {}
};

} // namespace tavdex
