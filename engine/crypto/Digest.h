#pragma once
// Message digests of bytes, and their hex texts. The digests come from the
// crypto backend (engine/crypto/openssl); a failure of the backend throws
// engine::Exception.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::crypto {

std::array<uint8_t, 16> Md5(std::string_view data);
std::array<uint8_t, 32> Sha256(std::string_view data);

// Two lower-case hex digits a byte.
std::string Hex(const uint8_t* bytes, size_t n);
// Each byte as short as it goes (0x0a is "a", not "0a"): the form the
// player store's digests have always been written in, kept so old saves load.
std::string HexUnpadded(const uint8_t* bytes, size_t n);

template <size_t N>
std::string Hex(const std::array<uint8_t, N>& bytes) {
    return Hex(bytes.data(), N);
}
template <size_t N>
std::string HexUnpadded(const std::array<uint8_t, N>& bytes) {
    return HexUnpadded(bytes.data(), N);
}

}  // namespace engine::crypto
