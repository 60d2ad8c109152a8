/*
 * Writes bytes as lower-case hex text, either two digits a byte or without leading zeros.
 */
#include "engine/crypto/Digest.h"

#include <cstdio>

namespace engine::crypto {

std::string Hex(const uint8_t* bytes, size_t n) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0F];
    }
    return out;
}

// The text cannot be turned back into bytes: 01 23 and 12 03 both give "123".
std::string HexUnpadded(const uint8_t* bytes, size_t n) {
    std::string out;
    out.reserve(2 * n);
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%x", bytes[i]);
        out += buf;
    }
    return out;
}

}  // namespace engine::crypto
