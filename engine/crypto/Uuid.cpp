/*
 * Makes random version 4 identifiers by drawing 16 bytes and handing them to the formatter, which
 * also serves callers that bring their own bytes.
 */
#include "engine/crypto/Uuid.h"

#include <random>

#include "engine/crypto/SecureRandom.h"

namespace engine::crypto {

std::string NewUuid() {
    uint8_t b[16];
    if (!SecureRandomBytes(b, sizeof b)) {
        std::random_device rd;
        for (auto& x : b) x = static_cast<uint8_t>(rd());
    }
    std::string out;
    UuidText(b, out);
    return out;
}

void UuidText(const uint8_t (&bytes)[16], std::string& out) {
    static const char kHex[] = "0123456789abcdef";
    uint8_t b[16];
    // Works on a copy, so the caller's bytes stay unmarked.
    for (int i = 0; i < 16; ++i) b[i] = bytes[i];
    // Only the high bits are replaced: 0xff becomes 0x4f here and 0xbf below.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4: random
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // variant 10xx
    // 32 digits and four dashes.
    out.resize(36);
    size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out[at++] = '-';
        out[at++] = kHex[b[i] >> 4];
        out[at++] = kHex[b[i] & 0x0F];
    }
}

}  // namespace engine::crypto
