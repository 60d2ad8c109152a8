// The digests and the secure random bytes, from OpenSSL.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/Debug.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"

namespace engine::crypto {

namespace {
// N is the size the caller expects, 16 for MD5 and 32 for SHA-256. A digest of another length
// throws instead of being cut or padded, and name serves only the exception texts.
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, std::string_view data, const char* name) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx) throw Exception(std::string(name) + ": no digest context");
    // The chain stops at the first step that fails. The outcome waits in ok so that the context is
    // freed before anything throws.
    bool ok = EVP_DigestInit_ex(ctx, md, nullptr) == 1 && EVP_DigestUpdate(ctx, data.data(), data.size()) == 1 &&
              EVP_DigestFinal_ex(ctx, digest, &len) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok || len != N) throw Exception(std::string(name) + ": digest failed");
    std::array<uint8_t, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = digest[i];
    return out;
}
}  // namespace

std::array<uint8_t, 16> Md5(std::string_view data) {
    return Digest<16>(EVP_md5(), data, "MD5");
}

std::array<uint8_t, 32> Sha256(std::string_view data) {
    return Digest<32>(EVP_sha256(), data, "SHA-256");
}

// RAND_bytes answers 1 on success, so a false here means out must not be used as random data.
bool SecureRandomBytes(uint8_t* out, size_t n) {
    return RAND_bytes(out, static_cast<int>(n)) == 1;
}

}  // namespace engine::crypto
