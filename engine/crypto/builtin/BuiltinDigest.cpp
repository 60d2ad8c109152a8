/*
 * Computes MD5 and SHA-256 in plain C++, with no outside library. Both digests share one helper
 * that cuts the message into 64-byte blocks, adds the padding and passes each block to a callback.
 * The callback mixes the block into a running state that it captures by reference, so the blocks
 * must come in message order. When the last one is done, the state is written out as bytes, low
 * byte first for MD5 and high byte first for SHA-256. The sums are meant to wrap at 32 bits, which
 * unsigned arithmetic guarantees.
 */
#include "engine/crypto/builtin/BuiltinDigest.h"

#include <cstring>

namespace engine::crypto::builtin {

namespace {

// For both rotations n must be 1 to 31, since shifting a 32-bit value by 32 is undefined; the
// amounts used here all are.
constexpr uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The message padded to whole 64-byte blocks: a 1 bit, zeros, and the bit
// length in the last eight bytes (little-endian for MD5, big-endian for SHA-256).
template <typename Block>
void EachBlock(std::string_view data, bool bigEndianLength, Block&& block) {
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    size_t n = data.size();
    size_t whole = n / 64;
    // Whole blocks are read in place; only the remainder is copied, to make room for the padding.
    for (size_t i = 0; i < whole; ++i) block(p + 64 * i);
    uint8_t tail[128] = {};
    size_t rest = n - 64 * whole;
    std::memcpy(tail, p + 64 * whole, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the length need nine bytes after the remainder. With 55 bytes left they
    // just fit one block (55 + 9 = 64); with 56 they spill into a second. An empty message still
    // gives one block.
    size_t tailLen = rest + 1 + 8 <= 64 ? 64 : 128;
    uint64_t bits = static_cast<uint64_t>(n) * 8;
    // A 3-byte message has 24 bits, so 0x18 lands in tail[56] when little-endian and in tail[63]
    // when big-endian.
    for (int i = 0; i < 8; ++i) {
        int shift = bigEndianLength ? 8 * (7 - i) : 8 * i;
        tail[tailLen - 8 + i] = static_cast<uint8_t>(bits >> shift);
    }
    block(tail);
    if (tailLen == 128) block(tail + 64);
}

}  // namespace

std::array<uint8_t, 16> Md5(std::string_view data) {
    static constexpr uint32_t K[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static constexpr int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    EachBlock(data, false, [&](const uint8_t* b) {
        uint32_t m[16];
        // Assembled byte by byte, so the result does not depend on the machine's byte order.
        for (int i = 0; i < 16; ++i)
            m[i] = uint32_t(b[4 * i]) | uint32_t(b[4 * i + 1]) << 8 | uint32_t(b[4 * i + 2]) << 16 |
                   uint32_t(b[4 * i + 3]) << 24;
        uint32_t a = h[0], bb = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            if (i < 16) {
                // A bitwise choice: where bb has a 1 the bit comes from c, elsewhere from d. The
                // next stage chooses between bb and c by d.
                f = (bb & c) | (~bb & d);
                g = i;
            } else if (i < 32) {
                f = (d & bb) | (~d & c);
                // Each stage reads all 16 words once in its own order: this one starts 1, 6, 11,
                // the third 5, 8, 11 and the last 0, 7, 14.
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = bb ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (bb | ~d);
                g = (7 * i) % 16;
            }
            // The old d is saved because a must receive it, yet a's old value is still needed for
            // the sum below; a is therefore assigned last.
            uint32_t next = d;
            d = c;
            c = bb;
            bb = bb + Rotl(a + f + K[i] + m[g], S[i]);
            a = next;
        }
        // The block's result is added to the state it started from, not put in its place; the next
        // block goes on from the sum.
        h[0] += a;
        h[1] += bb;
        h[2] += c;
        h[3] += d;
    });
    std::array<uint8_t, 16> out{};
    // Byte 5, for example, is bits 8 to 15 of h[1].
    for (int i = 0; i < 16; ++i) out[i] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return out;
}

std::array<uint8_t, 32> Sha256(std::string_view data) {
    static constexpr uint32_t K[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    EachBlock(data, true, [&](const uint8_t* b) {
        uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(b[4 * i]) << 24 | uint32_t(b[4 * i + 1]) << 16 | uint32_t(b[4 * i + 2]) << 8 |
                   uint32_t(b[4 * i + 3]);
        // Stretches the block's 16 words to 64, each from four earlier ones: w[16] uses w[0],
        // w[1], w[9] and w[14]. The order matters, as later words read those made here.
        for (int i = 16; i < 64; ++i) {
            uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t v[8];
        for (int i = 0; i < 8; ++i) v[i] = h[i];
        for (int i = 0; i < 64; ++i) {
            uint32_t s1 = Rotr(v[4], 6) ^ Rotr(v[4], 11) ^ Rotr(v[4], 25);
            // Where v[4] has a 1 the bit comes from v[5], elsewhere from v[6]; maj below takes the
            // value that at least two of its three words hold.
            uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
            uint32_t t1 = v[7] + s1 + ch + K[i] + w[i];
            uint32_t s0 = Rotr(v[0], 2) ^ Rotr(v[0], 13) ^ Rotr(v[0], 22);
            uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            uint32_t t2 = s0 + maj;
            // Moves from the top down so each word is read before it is overwritten. t1 and t2
            // were taken from the old values, so they must be computed before this point.
            v[7] = v[6];
            v[6] = v[5];
            v[5] = v[4];
            v[4] = v[3] + t1;
            v[3] = v[2];
            v[2] = v[1];
            v[1] = v[0];
            v[0] = t1 + t2;
        }
        for (int i = 0; i < 8; ++i) h[i] += v[i];
    });
    std::array<uint8_t, 32> out{};
    // The reverse of the MD5 order: byte 5 is bits 16 to 23 of h[1].
    for (int i = 0; i < 32; ++i) out[i] = static_cast<uint8_t>(h[i / 4] >> (8 * (3 - i % 4)));
    return out;
}

}  // namespace engine::crypto::builtin
