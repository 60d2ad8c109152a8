/*
 * Checks the digests, their two hex forms and the UUID text against fixed values and against each
 * other. The built-in digests are compared with the library's over growing input, then with fixed
 * results for a long one. Random UUIDs have no expected text, so they are checked for form and for
 * repeats instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/crypto/Digest.h"
#include "engine/crypto/Uuid.h"
#include "engine/crypto/builtin/BuiltinDigest.h"

namespace {

// xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx, lower-case hex.
bool WellFormedUuid(const std::string& id) {
    // Must come first: the fixed positions read below exist only in a text of 36 characters.
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Character 14 is the version digit. Character 19 holds the variant in its top two bits,
    // binary 10, which leaves 8, 9, a or b.
    return id[14] == '4' && (id[19] == '8' || id[19] == '9' || id[19] == 'a' || id[19] == 'b');
}

TEST(Digest, KnownDigestsInBothHexForms) {
    struct Case {
        std::string input, md5, sha256;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::crypto::Hex(engine::crypto::Md5(c.input)), c.md5) << c.input;
        EXPECT_EQ(engine::crypto::Hex(engine::crypto::Sha256(c.input)), c.sha256) << c.input;
    }
    // The short form drops each byte's leading zero: 0x09 0x00 0x01 -> "901".
    const std::array<uint8_t, 3> bytes{0x09, 0x00, 0x01};
    EXPECT_EQ(engine::crypto::Hex(bytes), "090001");
    EXPECT_EQ(engine::crypto::HexUnpadded(bytes), "901");
    // The second byte, 0x01, is the one that shrinks: 90 01 50 becomes "90150", and the text is 31
    // characters long.
    EXPECT_EQ(engine::crypto::HexUnpadded(engine::crypto::Md5("abc")), "90150983cd24fb0d6963f7d28e17f72");
}

TEST(Uuid, TextOfGivenBytesCarriesVersionAndVariant) {
    uint8_t b[16];
    for (int i = 0; i < 16; ++i) b[i] = static_cast<uint8_t>(0xF0 | i);
    std::string out = "something longer than a uuid, to be reused";
    engine::crypto::UuidText(b, out);
    // Only two bytes change: byte 6 keeps its low four bits (f6 becomes 46) and byte 8 its low six
    // (f8 becomes b8). The longer old text must be gone entirely.
    EXPECT_EQ(out, "f0f1f2f3-f4f5-46f7-b8f9-fafbfcfdfeff");
    for (uint8_t& x : b) x = 0;
    engine::crypto::UuidText(b, out);
    EXPECT_EQ(out, "00000000-0000-4000-8000-000000000000");
}

TEST(Uuid, NewOnesAreWellFormedAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        std::string id = engine::crypto::NewUuid();
        EXPECT_TRUE(WellFormedUuid(id)) << id;
        seen.insert(id);
    }
    // The set drops repeats, so 64 entries mean that no two were equal.
    EXPECT_EQ(seen.size(), 64u);
}

// The digests the browser build uses are written out in C++: they must give
// the library's digests for every length around the padding's block edges
// (55/56 and 119/120 bytes need a second padding block) and any byte.
TEST(Digest, BuiltinDigestsMatchTheLibrary) {
    // Grows by one byte after each comparison, so its size equals len at the top of the loop.
    std::string data;
    uint32_t x = 12345;
    for (size_t len = 0; len <= 300; ++len) {
        EXPECT_EQ(engine::crypto::builtin::Md5(data), engine::crypto::Md5(data)) << "length " << len;
        EXPECT_EQ(engine::crypto::builtin::Sha256(data), engine::crypto::Sha256(data)) << "length " << len;
        // A linear congruential step from a fixed seed, so every run tests the same bytes. The top
        // byte is used because the low bits of such a generator repeat after short periods.
        x = x * 1664525u + 1013904223u;
        data.push_back(static_cast<char>(x >> 24));
    }
    const std::string million(1000000, 'a');
    EXPECT_EQ(engine::crypto::Hex(engine::crypto::builtin::Sha256(million)),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(engine::crypto::Hex(engine::crypto::builtin::Md5(million)), "7707d6ae4e027c70eea2a935c2296f21");
}

}  // namespace
