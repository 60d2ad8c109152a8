#pragma once
// What every harness shares: a quiet log, the packaged files in place, and
// the input cut into parts at a separator line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Once per process: the log to nowhere, the asset folders set.
void Setup();
// data as text.
std::string Text(const uint8_t* data, size_t size);
// The text cut at each line that is exactly "--8<--", at most n parts (the
// missing ones empty).
std::vector<std::string> Parts(const std::string& text, size_t n);
// Stops the run with a crash the fuzzer reports, for a broken promise of the code.
[[noreturn]] void Broken(const std::string& what);

}  // namespace fuzz
