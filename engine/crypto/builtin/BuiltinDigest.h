#pragma once
// MD5 and SHA-256 written out in plain C++, for builds without a crypto
// library (the browser's). The desktop build checks them against its library.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine::crypto::builtin {

std::array<uint8_t, 16> Md5(std::string_view data);
std::array<uint8_t, 32> Sha256(std::string_view data);

}  // namespace engine::crypto::builtin
