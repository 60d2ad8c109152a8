// The digests and the secure random bytes in the browser: the digests written
// out in C++, the bytes from the browser's crypto.getRandomValues (which the
// C library's getentropy calls).
#include <unistd.h>

#include <random>

#include "engine/crypto/Digest.h"
#include "engine/crypto/Uuid.h"
#include "engine/crypto/builtin/BuiltinDigest.h"

namespace engine::crypto {

std::array<uint8_t, 16> Md5(std::string_view data) {
    return builtin::Md5(data);
}

std::array<uint8_t, 32> Sha256(std::string_view data) {
    return builtin::Sha256(data);
}

std::string NewUuid() {
    uint8_t b[16];
    if (getentropy(b, sizeof b) != 0) {
        std::random_device rd;
        for (auto& x : b) x = static_cast<uint8_t>(rd());
    }
    std::string out;
    UuidText(b, out);
    return out;
}

}  // namespace engine::crypto
