#pragma once
// Random identifiers in the usual 36-character text,
// xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx (lower-case hex, version 4,
// variant 10xx).
#include <cstdint>
#include <string>

namespace engine::crypto {

// From the system's secure randomness (the crypto backend's; the standard
// library's random device if that fails).
std::string NewUuid();

// The text of 16 given bytes, the version and variant marks set on them;
// written into out, reusing its buffer. A caller with a random stream of its
// own (a seeded run) gets the same text from the same bytes every time.
void UuidText(const uint8_t (&bytes)[16], std::string& out);

}  // namespace engine::crypto
