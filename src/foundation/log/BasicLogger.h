#pragma once

#include "foundation/log/LoggerComponent.h"
#include "foundation/sync/CriticalSection.h"
#include "foundation/sync/Mutex.h"
#include "foundation/system/Security.h"

#include <map>
#include <optional>

namespace tavdex {

/// Writes a log file that any thread of any process may share. Each line is appended whole, under a named mutex, and no
/// handle stays open between lines, so the file can be deleted at any time.
///
/// Its switches come from `getValue`. Here, every level is on while the file exists.
class BasicLogger : NonCopyable
{
public:
    /// How long the value of a switch is trusted.
    static constexpr Milliseconds kSwitchMaxAge = 5000;

    BasicLogger(const std::string& fileName, std::uint32_t columnWidth);

    virtual ~BasicLogger();
    /// Writes one line without asking any switch. Never throws: a line that cannot be written is lost.
    virtual void log(const LoggerComponent& component, std::uint32_t level, const std::string& text);
    virtual void log(const LoggerComponent& component, std::uint32_t level, const char* text);
    virtual void deleteLogFile();
    virtual void getValue(const std::string& name, std::uint32_t& value, std::uint32_t defaultValue);
    virtual void onLogFileMissing() {}
    virtual std::string getPrefix(const LoggerComponent& component, std::uint32_t level, const char* text);
    virtual std::string getSuffix(const LoggerComponent& component, std::uint32_t level, const char* text);

    /// The process's logger. Throws ERROR_INVALID_FUNCTION while there is none.
    static BasicLogger& getInstance();
    static BasicLogger* findInstance();

    bool isEnabled(const LoggerComponent& component, std::uint32_t level);
    void getCachedValue(const std::string& name, std::uint32_t& value, std::uint32_t defaultValue, Milliseconds maxAge);
    Status setColumnWidth(std::uint32_t width);

    // The calling thread's trace depth, by which its lines are indented.
    void enterFunction();
    void leaveFunction();
    std::int32_t getDepth(DWORD threadId);

protected:
    static void install(BasicLogger* logger);

    /// When the master switch was last read, if it was off then.
    std::optional<Milliseconds> switchedOffAt();
    /// Whether masks that are still trusted leave the level out. Reads no switch anew.
    bool isKnownMasked(const LoggerComponent& component, std::uint32_t level);

private:
    struct CachedValue
    {
        std::uint32_t value;
        Milliseconds tick;
    };

    void setFileName(const std::string& name);
    std::uint32_t getSwitch(const std::string& name, std::uint32_t defaultValue);
    void changeDepth(std::int32_t change);
    void writeLine(const LoggerComponent& component, std::uint32_t level, const char* text);
    UniqueHandle openFile(DWORD disposition);

    std::optional<Mutex> logMutex_;
    std::string path_;
    std::uint32_t columnWidth_;
    SecurityEveryone fileSecurity_{false};
    Guarded<std::map<DWORD, std::int32_t>> depths_;
    Guarded<std::map<std::string, CachedValue>> cache_;
};

/// From now on, for the life of the process, no switch answers "on".
void disableLogging();
bool isLoggingDisabled();

} // namespace tavdex
