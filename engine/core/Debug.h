#pragma once
// Logging: every entry goes to stderr, to the log file in the data folder and
// to every subscriber, with its type and a stack text.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType t);

// A stack text in the engine's form: one frame a line, innermost first.
std::string CaptureStackTrace(int skipFrames = 1);

// An error that remembers where it was raised.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message);
    const std::string& StackTrace() const { return stack_; }

private:
    std::string stack_;
};

// The stack text of any exception (empty for ones that did not record it).
std::string StackTraceOf(const std::exception& e);

using LogListener = std::function<void(const std::string& logString, const std::string& stackTrace, LogType)>;

class Debug {
public:
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
    static void LogAssertion(std::string_view msg);
    static void LogException(const std::exception& e);
    static void Write(LogType type, std::string_view msg, const std::string& stack);

    // Subscribers by key: setting a key again replaces the earlier one.
    static void SetLogListener(const std::string& key, LogListener fn);
    static void RemoveLogListener(const std::string& key);
    static bool HasLogListener(const std::string& key);

    // The log file in the data folder; entries before it opens only go to stderr.
    static bool OpenLogFile(const std::string& path);
    static void CloseLogFile();
    static void SetEchoToStderr(bool on);
};

}  // namespace engine
