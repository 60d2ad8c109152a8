/*
 * Prepares the process for a harness and turns raw input into text and parts. Setup comes first in
 * a harness, before engine paths are used.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace fuzz {

void Setup() {
    // Harnesses call this for every input, so later calls return at once.
    static bool done = false;
    if (done) return;
    done = true;
    engine::Debug::SetEchoToStderr(false);
    engine::Application::SetDataPath(RINGFORGE_FUZZ_ASSETS);
    engine::Application::SetPersistentDataPath("/tmp/ringforge-fuzz");
}

std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> Parts(const std::string& text, size_t n) {
    std::vector<std::string> out(1);
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        std::string_view line(text.data() + at, (end == std::string::npos ? text.size() : end) - at);
        // Once n parts exist, further separators stay as text. With n = 2, "a\n--8<--\nb" gives
        // "a\n" and "b".
        if (line == "--8<--" && out.size() < n) {
            out.emplace_back();
        } else {
            out.back() += line;
            if (end != std::string::npos) out.back() += '\n';
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    // Callers may index all n parts even when separators are lacking.
    out.resize(n);
    return out;
}

void Broken(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz

// Libraries that keep what they load for the life of the process.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this hook by name and ignores leaks matching these patterns.
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
