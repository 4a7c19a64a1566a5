#include "foundation/log/BasicLogger.h"

#include "foundation/errors/Exception.h"
#include "foundation/system/Clock.h"
#include "foundation/text/StringBuilder.h"
#include "foundation/text/Text.h"

#include <algorithm>

namespace tavdex {
namespace {

constexpr char kMasterSwitch[] = "startLog";

std::atomic<BasicLogger*> installedLogger;
std::atomic<bool> loggerFailed;

/// A bare name stands at the root of the Windows drive.
std::string pathOf(const std::string& name)
{
    if (contains(name, "\\"))
        return name;

    std::string root = "c:\\";
    char windows[MAX_PATH + 1];
    if (const UINT length = GetWindowsDirectoryA(windows, sizeof windows); length != 0 && length < sizeof windows)
        root.assign(windows, root.size());
    if (root.size() + name.size() > MAX_PATH)
        throwWin32("BasicLogger::setFileName() name too long", ERROR_FILENAME_EXCED_RANGE);
    return root + name;
}

std::string localTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return compose(PaddedNumber{now.wYear, 4}, '/', PaddedNumber{now.wMonth, 2}, '/', PaddedNumber{now.wDay, 2}, '-',
                   PaddedNumber{now.wHour, 2}, ':', PaddedNumber{now.wMinute, 2}, ':', PaddedNumber{now.wSecond, 2},
                   '.', PaddedNumber{now.wMilliseconds, 3});
}

} // namespace

BasicLogger::BasicLogger(const std::string& fileName, std::uint32_t columnWidth) : columnWidth_(columnWidth)
{
    setFileName(fileName);
}

BasicLogger::~BasicLogger() = default;

void BasicLogger::setFileName(const std::string& name)
{
    try {
        path_ = pathOf(name);
        logMutex_.emplace(false, "VTLOG_" + name.substr(name.rfind('\\') + 1), true);
    } catch (const Win32Exception&) {
        loggerFailed = true;
    }
}

BasicLogger& BasicLogger::getInstance()
{
    if (BasicLogger* logger = findInstance())
        return *logger;
    throwWin32("BasicLogger::getInstance()", ERROR_INVALID_FUNCTION, SourceLocation::none());
}

BasicLogger* BasicLogger::findInstance()
{
    return installedLogger;
}

void BasicLogger::install(BasicLogger* logger)
{
    installedLogger = logger;
}

Status BasicLogger::setColumnWidth(std::uint32_t width)
{
    if (width == 0)
        return ERROR_INVALID_PARAMETER;
    columnWidth_ = width;
    return ERROR_SUCCESS;
}

bool BasicLogger::isEnabled(const LoggerComponent& component, std::uint32_t level)
{
    if (loggerFailed)
        return false;
    if ((level & level::Error) != 0)
        return true;
    if (getSwitch(kMasterSwitch, 0) == 0)
        return false;

    const std::uint32_t forAll = getSwitch(component::All.getName(), component::All.getLevel());
    const std::uint32_t forComponent = getSwitch(component.getName(), component.getLevel());
    return ((forAll | forComponent) & level) != 0;
}

void BasicLogger::getValue(const std::string& name, std::uint32_t& value, std::uint32_t defaultValue)
{
    value = defaultValue;
    if (equalsIgnoringCase(name, kMasterSwitch)) {
        constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        const UniqueHandle file = adoptFile(CreateFileA(path_.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        value = file ? level::All : 0;
    }
}

void BasicLogger::getCachedValue(const std::string& name, std::uint32_t& value, std::uint32_t defaultValue,
                                 Milliseconds maxAge)
{
    cache_.with([&](auto& cache) {
        const Milliseconds now = Clock::now();
        const auto cached = cache.find(name);
        if (cached != cache.end() && now > cached->second.tick && now - cached->second.tick < maxAge) {
            value = cached->second.value;
            return;
        }
        getValue(name, value, defaultValue);
        cache[name] = {value, now};
    });
}

std::uint32_t BasicLogger::getSwitch(const std::string& name, std::uint32_t defaultValue)
{
    std::uint32_t value = 0;
    getCachedValue(name, value, defaultValue, kSwitchMaxAge);
    return value;
}

std::optional<Milliseconds> BasicLogger::switchedOffAt()
{
    return cache_.with([](const auto& cache) {
        const auto cached = cache.find(kMasterSwitch);
        return cached != cache.end() && cached->second.value == 0 ? std::optional(cached->second.tick) : std::nullopt;
    });
}

bool BasicLogger::isKnownMasked(const LoggerComponent& component, std::uint32_t level)
{
    return cache_.with([&](const auto& cache) {
        const auto leavesOut = [&](const LoggerComponent& owner) {
            const auto mask = cache.find(owner.getName());
            return mask != cache.end() && (mask->second.value & level) == 0 &&
                   Clock::since(mask->second.tick) < kSwitchMaxAge;
        };
        return leavesOut(component::All) && leavesOut(component);
    });
}

void BasicLogger::enterFunction()
{
    changeDepth(+1);
}

void BasicLogger::leaveFunction()
{
    changeDepth(-1);
}

void BasicLogger::changeDepth(std::int32_t change)
{
    // Every exchange runs on a new thread, so entries at depth 0 must not pile up.
    depths_.with([&](auto& depths) {
        if ((depths[GetCurrentThreadId()] += change) == 0)
            depths.erase(GetCurrentThreadId());
    });
}

std::int32_t BasicLogger::getDepth(DWORD threadId)
{
    return depths_.with([&](const auto& depths) { return depths.contains(threadId) ? depths.at(threadId) : 0; });
}

std::string BasicLogger::getPrefix(const LoggerComponent&, std::uint32_t, const char*)
{
    return {};
}

std::string BasicLogger::getSuffix(const LoggerComponent&, std::uint32_t, const char*)
{
    return {};
}

void BasicLogger::log(const LoggerComponent& component, std::uint32_t level, const std::string& text)
{
    // A zero within would end the text early, so it is written out first.
    ignoreFailure([&] { log(component, level, withVisibleControls(text).c_str()); });
}

void BasicLogger::log(const LoggerComponent& component, std::uint32_t level, const char* text)
{
    if (logMutex_)
        ignoreFailure([&] { writeLine(component, level, text); });
}

void BasicLogger::writeLine(const LoggerComponent& component, std::uint32_t level, const char* text)
{
    const bool withClock = getSwitch("Clocktime_In_Header", 1) != 0;
    const bool withProcess = getSwitch("Proc_Id_In_Header", 0) != 0;
    const bool withThread = getSwitch("Thread_Id_In_Header", 0) != 0;

    // Composed under the mutex, so that the times in the file never run backwards.
    const InterProcessLock lock(*logMutex_);

    std::string line = getPrefix(component, level, text);
    if (withClock)
        line += localTime() + ' ';
    if (withProcess)
        line += compose("pid=", HexNumber{GetCurrentProcessId(), 4}, ' ');
    if (withThread)
        line += compose("tid=", HexNumber{GetCurrentThreadId(), 4}, ' ');

    std::string column = component.getName();
    column.resize(std::max<std::size_t>(column.size(), columnWidth_), ' ');
    const std::string indentation(std::max(getDepth(GetCurrentThreadId()), 0), ' ');
    // Text from outside, such as a device's, must not begin a line of its own.
    line += compose(column, ' ', indentation, withVisibleControls(text), getSuffix(component, level, text), "\r\n");

    if (!openFile(OPEN_EXISTING))
        onLogFileMissing();
    const UniqueHandle file = openFile(OPEN_ALWAYS);
    if (file && SetFilePointerEx(file.get(), {}, nullptr, FILE_END)) {
        DWORD written = 0;
        WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
}

UniqueHandle BasicLogger::openFile(DWORD disposition)
{
    return adoptFile(CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 fileSecurity_.getSecurityAttributes(), disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void BasicLogger::deleteLogFile()
{
    if (!logMutex_)
        return;
    const InterProcessLock lock(*logMutex_);
    DeleteFileA(path_.c_str());
}

void disableLogging()
{
    loggerFailed = true;
}

bool isLoggingDisabled()
{
    return loggerFailed;
}

} // namespace tavdex
