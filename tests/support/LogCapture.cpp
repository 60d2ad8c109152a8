/*
 * Records log entries through a listener registered under a key of its own, and answers questions
 * about them by linear search.
 */
#include "support/LogCapture.h"

namespace rftest {

namespace {
// Counts up per capture, so several can listen at once without sharing a key.
int nextKey = 0;
}

LogCapture::LogCapture() : key_("test-capture-" + std::to_string(nextKey++)) {
    engine::Debug::SetLogListener(key_, [this](const std::string& t, const std::string& s, engine::LogType ty) {
        entries_.push_back({t, s, ty});
    });
}

LogCapture::~LogCapture() { engine::Debug::RemoveLogListener(key_); }

bool LogCapture::Contains(const std::string& part) const { return Count(part) > 0; }

// Counts entries, not occurrences: a text holding the part twice adds one.
int LogCapture::Count(const std::string& part) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.text.find(part) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountType(engine::LogType t) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.type == t) ++n;
    return n;
}

}  // namespace rftest
