// The digests and the secure random bytes in the browser: the digests written
// out in C++, the bytes from the browser's crypto.getRandomValues (which the
// C library's getentropy calls).
#include <unistd.h>

#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/builtin/BuiltinDigest.h"

namespace engine::crypto {

std::array<uint8_t, 16> Md5(std::string_view data) {
    return builtin::Md5(data);
}

std::array<uint8_t, 32> Sha256(std::string_view data) {
    return builtin::Sha256(data);
}

bool SecureRandomBytes(uint8_t* out, size_t n) {
    // getentropy gives at most 256 bytes a call.
    for (size_t at = 0; at < n; at += 256)
        if (getentropy(out + at, n - at < 256 ? n - at : 256) != 0) return false;
    return true;
}

}  // namespace engine::crypto
