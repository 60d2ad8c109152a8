/*
 * Gathers log entries from construction to destruction, so a test can check what was logged in
 * that span.
 */
#pragma once
// Collects log entries while it lives.
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace rftest {

struct LogEntry {
    std::string text;
    std::string stack;
    engine::LogType type;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // The listener points at this object and is removed by key, so a copy would end the original's
    // listening when destroyed.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(const std::string& part) const;
    int Count(const std::string& part) const;
    int CountType(engine::LogType t) const;
    void Clear() { entries_.clear(); }

private:
    std::string key_;
    std::vector<LogEntry> entries_;
};

}  // namespace rftest
