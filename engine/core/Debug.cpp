/*
 * Sends log entries to stderr, the log file and the listeners, and gathers the stack texts that go
 * with them. The Log functions pick a type and a stack, then hand over to Debug::Write, which does
 * the output. Echo flag, file, listeners and nesting depth sit in one LogState built on first use,
 * so logging needs no set-up call.
 */
#include "engine/core/Debug.h"

#include <cxxabi.h>
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define RINGFORGE_HAS_BACKTRACE 1
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::map<std::string, LogListener> listeners;
    std::ofstream file;
    bool echo = true;
    int depth = 0;
};
LogState& State() {
    static LogState s;
    return s;
}

std::string Demangle(const char* sym) {
    // backtrace_symbols gives "binary(mangled+0x12) [0xaddr]".
    std::string s(sym);
    // In "app(_Z3foov+0x12)" the '(' is at 3 and the '+' at 11, so the seven characters between
    // them become "foo()". A frame without a symbol, "app(+0x12)", is returned whole.
    auto open = s.find('(');
    auto plus = s.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return s;
    std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                               std::free);
    // A plain C symbol such as main does not demangle and is returned as it stands.
    if (status != 0 || !out) return mangled;
    return out.get();
}
}  // namespace

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

std::string CaptureStackTrace(int skipFrames) {
#ifndef RINGFORGE_HAS_BACKTRACE
    // The browser's C library has no backtrace: log entries go without one.
    (void)skipFrames;
    return {};
#else
    void* frames[48];
    int n = backtrace(frames, 48);
    char** syms = backtrace_symbols(frames, n);
    std::string out;
    if (!syms) return out;
    for (int i = skipFrames; i < n; ++i) {
        out += Demangle(syms[i]);
        out += '\n';
    }
    // The strings live inside the one block that backtrace_symbols allocated, so they are not
    // freed singly.
    std::free(syms);
    return out;
#endif
}

// Skips CaptureStackTrace and this constructor, so the text starts where the exception was made.
Exception::Exception(const std::string& message) : std::runtime_error(message), stack_(CaptureStackTrace(2)) {}

std::string StackTraceOf(const std::exception& e) {
    if (auto* ex = dynamic_cast<const Exception*>(&e)) return ex->StackTrace();
    return {};
}

void Debug::Write(LogType type, std::string_view msg, const std::string& stack) {
    auto& s = State();
    std::string line(msg);
    if (s.echo) {
        if (type == LogType::Log)
            std::fprintf(stderr, "%s\n", line.c_str());
        else
            std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), line.c_str());
    }
    if (s.file.is_open()) {
        s.file << '[' << LogTypeName(type) << "] " << line << '\n';
        if (type != LogType::Log && !stack.empty()) s.file << stack;
        // Flushed per entry so that the last lines are on disk if the program crashes.
        s.file.flush();
    }
    // A subscriber may log again (the error reporter does); the entry goes
    // round once more but never without end.
    if (s.depth >= 4) return;
    // A listener that logs on every call is entered at depths 1 to 4; the fifth nested entry still
    // reaches stderr and the file but no listener.
    ++s.depth;
    // Listeners may add or remove keys while they run, so the loop walks a copy; one removed
    // meanwhile still gets this entry.
    std::vector<LogListener> copy;
    copy.reserve(s.listeners.size());
    for (auto& [k, fn] : s.listeners) copy.push_back(fn);
    for (auto& fn : copy) {
        try {
            fn(line, stack, type);
        } catch (const std::exception& e) {
            // Printed directly, because Write would call the failing listener again.
            std::fprintf(stderr, "[Error] log subscriber failed: %s\n", e.what());
        }
    }
    --s.depth;
}

void Debug::Log(std::string_view msg) { Write(LogType::Log, msg, std::string()); }
void Debug::LogWarning(std::string_view msg) { Write(LogType::Warning, msg, CaptureStackTrace(2)); }
void Debug::LogError(std::string_view msg) { Write(LogType::Error, msg, CaptureStackTrace(2)); }
void Debug::LogAssertion(std::string_view msg) { Write(LogType::Assert, msg, CaptureStackTrace(2)); }
void Debug::LogException(const std::exception& e) {
    std::string stack = StackTraceOf(e);
    // Other exception types carry no stack, so the place of logging stands in for the place of the
    // throw.
    if (stack.empty()) stack = CaptureStackTrace(2);
    Write(LogType::Exception, e.what(), stack);
}

void Debug::SetLogListener(const std::string& key, LogListener fn) { State().listeners[key] = std::move(fn); }
void Debug::RemoveLogListener(const std::string& key) { State().listeners.erase(key); }
bool Debug::HasLogListener(const std::string& key) { return State().listeners.count(key) > 0; }

bool Debug::OpenLogFile(const std::string& path) {
    auto& s = State();
    // Opening a stream that is already open fails, so the earlier file is closed first.
    if (s.file.is_open()) s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}
void Debug::CloseLogFile() { State().file.close(); }
void Debug::SetEchoToStderr(bool on) { State().echo = on; }

}  // namespace engine
