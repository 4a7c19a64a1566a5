#pragma once

#include "devices/chain/Connectable.h"
#include "devices/chain/Subject.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>

namespace tavdex {

/// The base of every managed device: the top node of its connections, the subject that its tasks observe, and the
/// holder of its property text. Any thread may call it.
///
/// A device's session owns it. A transport calls `doAccept`, `doOn...` and `doAccept...` on threads of its own, and
/// must not do so on a deleted device: it keeps `weak_from_this()` and locks that around each call, or else makes no
/// call once the connection is closed. Plug-ins use only the virtual operations, whose order is part of their
/// interface.
class Device : public Adapter, public Subject, public std::enable_shared_from_this<Device>
{
public:
    void accept(Visitor& visitor) override;

    /// 0 while the properties name none.
    virtual DeviceHandle getHandle();
    virtual std::string doGetProperties();
    virtual Status doSetByteArray(const char* descriptor, Data& value);
    virtual Status doSetLong(const char* descriptor, std::uint32_t value);
    virtual Status doSetString(const char* descriptor, const std::string& value);
    /// Changes the device in memory alone.
    virtual void setProperties(const std::string& properties);
    /// Writes the properties to the store after a change.
    virtual void save() {}
    /// Writes the properties of a newly found device to the store.
    virtual void persist() {}
    virtual Status doOnConnectionLost();
    virtual Status doOnConfigurationChange(const std::string& properties);
    virtual Status doExchangeBidi(Data& request, Data& response);
    virtual void doAcceptReport(const std::string& /*report*/) {}
    virtual void doAcceptAsyncData(Data& data);

    std::string getProperties() { return doGetProperties(); }
    /// Edits the properties in one step, so that another thread's change is not lost. `edit` must not block.
    void editProperties(const std::function<void(std::string&)>& edit);
    /// Takes a newer text of the device, from its transport or its store, but keeps its own Handle, Device and
    /// Transport: the device stays the one that its clients opened, and its connections go back where they came from.
    void adoptProperties(const std::string& properties);

    /// ERROR_INVALID_PARAMETER for a descriptor that is not writeable, for one without a name or whose name holds
    /// markup or a blank, and for one that names a property of `property::kSetByNoClient`, whatever its access says.
    /// Then ERROR_DATATYPE_MISMATCH for one of another type than the setter's, but for the commands that a string
    /// setter takes. Only then does the kind's own setter run.
    Status setByteArray(const char* descriptor, Data& value);
    Status setLong(const char* descriptor, std::uint32_t value);
    Status setString(const char* descriptor, const std::string& value);

    /// Whether a bidirectional exchange may run now.
    bool getBidiAllowedFlag() const { return bidiAllowed_; }
    void setBidiAllowedFlag(bool allowed) { bidiAllowed_ = allowed; }

    /// The time-out of the next exchange alone; 0 for none.
    Milliseconds getTempBidiTimeout() const { return tempBidiTimeout_; }
    void setTempBidiTimeout(Milliseconds timeout) { tempBidiTimeout_ = timeout; }
    /// The text of the property "TempBidiTimeout", a signed decimal number. A negative one, or one beyond 32 bits, asks
    /// for none.
    void setTempBidiTimeoutFrom(std::string_view text);
    Milliseconds takeTempBidiTimeout() { return tempBidiTimeout_.exchange(0); }

    // The device keeps account of the connections that it has from its transports: which manager lent each, and how
    // often the device has it borrowed, open and kept. So each goes back where it came from, and a close reaches the
    // connection that was opened, whatever the transport or the property text says by then.

    /// Opens a connection that the device has borrowed, and counts a success as the device's open.
    Status openConnection(Connectable& connection);
    /// Closes one of the device's opens of it.
    Status closeConnection(Connectable& connection);
    /// Null when the device has none of that name open, or keeps none.
    Connectable* findOpenConnection(const std::string& name);
    Connectable* findKeptConnection(const std::string& name);
    /// Borrows a connection that the device has open or keeps once more, from the manager that lent it. False when
    /// that manager lends another one now, which goes back at once, or none, or throws, which is logged: the device
    /// then uses its own without a loan.
    bool borrowAgain(Connectable& connection);

protected:
    // What the connection operations of all kinds do. Each kind has them in slots of its own.
    Connectable* getTransportConnection(const std::string& name);
    /// To the manager that lent it. A connection that no manager lent, such as the library's Null one, goes nowhere.
    void releaseTransportConnection(Connectable* connection);
    /// Answers the connection's new holder count.
    std::uint32_t holdConnection(Connectable* connection, bool keep);

private:
    struct Loan
    {
        Connectable* connection;
        std::string name;
        ConnectionManager* lender;
        std::uint32_t borrows = 0;
        std::uint32_t opens = 0;
        std::uint32_t holds = 0;
    };

    /// Changes a count of the device's loan of that connection and answers its lender: null when there is no such loan,
    /// or none whose count can go down. A change of 0 only finds the lender of any loan of it.
    ConnectionManager* count(Connectable* connection, std::uint32_t Loan::*counter, int change);
    /// Of the loans of that name whose count is above 0, the oldest.
    Connectable* findLoan(const std::string& name, std::uint32_t Loan::*counter);

    std::atomic<bool> bidiAllowed_ = false;
    std::atomic<DeviceHandle> cachedHandle_ = 0;
    Guarded<std::string> properties_;
    std::atomic<Milliseconds> tempBidiTimeout_ = 0;
    Guarded<std::list<Loan>> loans_;
};

} // namespace tavdex
