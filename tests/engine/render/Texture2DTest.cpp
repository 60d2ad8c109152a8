// Pictures in memory: decoding, orientation and saving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/LoopbackServer.h"
#include "engine/render/Texture2D.h"

namespace {

namespace fs = std::filesystem;
using engine::Texture2D;

// Checks that a picture keeps its four bytes per pixel, top row first, through decoding, saving
// and loading. The inputs are a hand-written BMP, a shared test picture and its PNG bytes. Files
// go to the temp folder under names holding the process id, so test processes running side by side
// do not overwrite each other.
fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() /
           ("rf-io-" + std::to_string(static_cast<long>(::getpid())) + "-" + name);
}

// A 2 x 2, 24-bit BMP: stored bottom row first, blue-green-red, rows padded to 4 bytes.
std::vector<uint8_t> TinyBmp() {
    std::vector<uint8_t> b = {'B', 'M', 70, 0, 0,    0,    0, 0, 0,    0,    54, 0, 0, 0,  // file header
                              40,  0,   0,  0, 2,    0,    0, 0, 2,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
                              16,  0,   0,  0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0};
    // bottom row: blue, white; top row: red, green
    std::vector<uint8_t> rows = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    // Two pixels take 6 bytes, so two zeros pad each row to 8; both rows add 16 bytes to the 54 of
    // headers.
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

TEST(Texture2DTest, NewTextureIsTransparentBlack) {
    Texture2D t(4, 2);
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 2);
    // 4 x 2 pixels of 4 bytes make 32.
    EXPECT_EQ(t.pixels(), std::vector<uint8_t>(32, 0));
    Texture2D bad(-3, 5);
    // A negative side must give an empty picture, not a huge buffer.
    EXPECT_EQ(bad.width(), 0);
    EXPECT_TRUE(bad.pixels().empty());
}

TEST(Texture2DTest, PngRoundTripKeepsEveryChannel) {
    Texture2D t = iotest::TestPicture();
    auto file = TempFile("round.png");
    ASSERT_TRUE(t.SavePng(file.string()));
    auto back = Texture2D::LoadFile(file.string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->pixels(), t.pixels());
    // The name drops the folder and the extension but keeps the process prefix.
    EXPECT_EQ(back->name, file.stem().string());
    fs::remove(file);
}

TEST(Texture2DTest, DecodedRowsStartAtTheTop) {
    auto bmp = TinyBmp();
    auto t = Texture2D::Decode(bmp.data(), bmp.size());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width(), 2);
    ASSERT_EQ(t->height(), 2);
    // The rows come out swapped against the BMP, blue-green-red turns into red-green-blue, and
    // alpha, which a 24-bit file lacks, is filled with 255.
    const std::vector<uint8_t> want = {255, 0, 0,   255, 0,   255, 0,   255,   // red, green
                                       0,   0, 255, 255, 255, 255, 255, 255};  // blue, white
    EXPECT_EQ(t->pixels(), want);
}

TEST(Texture2DTest, BytesThatAreNoPictureGiveNull) {
    const std::string junk = "definitely not a picture";
    EXPECT_EQ(Texture2D::Decode(reinterpret_cast<const uint8_t*>(junk.data()), junk.size()), nullptr);
    EXPECT_EQ(Texture2D::Decode(nullptr, 0), nullptr);
    auto png = iotest::TestPng();
    // A cut-off file is no picture either.
    EXPECT_EQ(Texture2D::Decode(reinterpret_cast<const uint8_t*>(png.data()), png.size() / 2), nullptr);
    EXPECT_EQ(Texture2D::LoadFile(TempFile("absent.png").string()), nullptr);
}

TEST(Texture2DTest, SaveFailsForEmptyPicturesAndBadPlaces) {
    EXPECT_FALSE(Texture2D(0, 0).SavePng(TempFile("empty.png").string()));
    // A refused save must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(TempFile("empty.png")));
    // SavePng does not create the folder it is given.
    EXPECT_FALSE(iotest::TestPicture().SavePng((TempFile("no-such-dir") / "x.png").string()));
}

}  // namespace
