#pragma once
// The system's secure random bytes, from the crypto backend (engine/crypto
// only); false when the backend has none to give.
#include <cstddef>
#include <cstdint>

namespace engine::crypto {

bool SecureRandomBytes(uint8_t* out, size_t n);

}  // namespace engine::crypto
