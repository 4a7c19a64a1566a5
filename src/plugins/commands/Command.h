#pragma once

#include "foundation/Data.h"

namespace tavdex {

/// A command of a device protocol, made by an interpreter plug-in from a property text. Its bytes are what is sent; it
/// recognizes its reply and parses that into properties. The defaults are those of a command that nobody knows.
///
/// `isReply` runs on a transport's thread. The order of the virtual operations is part of the plug-in interface.
class Command : public Data
{
public:
    Command() = default;
    explicit Command(const Data& data) : Data(data) {}
    /// The bytes of the property "Data", if there is one.
    explicit Command(const std::string& properties);

    /// Compares the bytes alone.
    virtual bool operator==(const Data& other) const;
    virtual bool operator!=(const Data& other) const { return !operator==(other); }
    /// What a prototype is for: a new command of its sort, for the caller to release.
    virtual Command* create(const std::string& properties) { return new Command(properties); }
    virtual bool expectsResponse() { return false; }
    /// Fills the command's properties from its reply.
    virtual Status parse(const Data& /*reply*/) { return status::InvalidFunction; }
    /// For the interpreters' own use.
    virtual Status build() { return status::InvalidFunction; }
    virtual bool isReply(const Data& /*data*/) { return false; }
    /// Whether the interpreter made a real command of the properties.
    virtual bool isKnown() { return false; }
    /// Whether a client may send these bytes through an exchange.
    virtual bool isExchangeAllowed() { return false; }
    virtual bool isRejected(const Data& /*reply*/) { return false; }
    /// Whether the bytes that the command was made from are an alert.
    virtual bool isAlert() { return false; }
    /// For the interpreters' own use.
    virtual bool isComplete() { return false; }
    virtual void reset() {}

    /// The name under which a prototype is filed.
    const std::string& getName() const { return name_; }
    std::string getProperties() const { return properties_; }

protected:
    void setName(std::string name) { name_ = std::move(name); }
    void setProperties(std::string properties) { properties_ = std::move(properties); }

private:
    std::string properties_;
    std::string name_;
};

/// Stands in for a command that no interpreter knows.
class NullCommand : public Command
{
public:
    Command* create(const std::string&) override { return new NullCommand; }
};

} // namespace tavdex
