// The widget gallery run as a program: every page is written at the screen
// size, and where the widgets are the picture is not blank.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace {

namespace fs = std::filesystem;

// A box of the picture in pixels, from its top left.
struct Box {
    // x1 and y1 lie just outside the box: {150, 25, 390, 70} covers 240 x 45 pixels. Measure does
    // not check bounds, so a box must stay within the 540 x 960 page.
    int x0, y0, x1, y1;
};

struct PageCase {
    std::string file;
    std::vector<Box> widgets;  // where something is drawn
    std::vector<Box> empty;    // where nothing may be drawn (plain ground)
};

// GoogleTest finds this by its name and prints the file name for a case instead of its raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.file;
}

const std::vector<PageCase>& Pages() {
    static const std::vector<PageCase> pages = {
        {"labels.png",
         {{150, 25, 390, 70}, {20, 150, 340, 225}, {30, 400, 510, 560}, {25, 650, 220, 850}},
         {}},
        {"buttons.png", {{115, 190, 530, 500}, {80, 600, 460, 880}}, {}},
        {"sliders.png", {{90, 190, 480, 485}}, {{20, 520, 520, 940}}},
        {"fills.png", {{125, 165, 520, 455}, {40, 560, 500, 635}}, {}},
        // Rows cut by the viewport leave the ground above and below the frame alone.
        {"scroll_list.png", {{50, 180, 490, 820}}, {{60, 130, 480, 172}, {60, 830, 480, 950}}},
        {"tip_dialog.png", {{55, 310, 485, 670}}, {}},
        {"banner.png", {{0, 385, 290, 475}}, {}},
        {"animated_number.png", {{85, 230, 455, 330}}, {}},
    };
    return pages;
}

struct Stats {
    size_t colours = 0;  // distinct colours, 4 bits a channel
    // The extremes start reversed so that the first pixel sets both.
    int lumaMin = 255, lumaMax = 0;
};

Stats Measure(const engine::Texture2D& img, const Box& b) {
    std::set<int> colours;
    Stats s;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const uint8_t* p = &img.pixels()[(static_cast<size_t>(y) * img.width() + x) * 4];
            // Keeping the upper 4 bits of each channel folds close shades together, so faint noise
            // does not pass for many colours: 0x12 and 0x1F both count as 1.
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            // Whole-number brightness with weights 3, 6 and 1 out of 10, which stays within
            // 0..255: (200, 100, 50) gives 1250 / 10 = 125.
            int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            s.lumaMin = std::min(s.lumaMin, luma);
            s.lumaMax = std::max(s.lumaMax, luma);
        }
    s.colours = colours.size();
    return s;
}

class GalleryTest : public ::testing::TestWithParam<PageCase> {
protected:
    // The gallery runs once for all pages.
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() /
                            ("ringforge-gallery-test-" + std::to_string(::getpid())));
        fs::remove_all(*dir_);
        std::string cmd =
            std::string("\"") + RINGFORGE_GALLERY_PATH + "\" \"" + dir_->string() + "\" > /dev/null 2>&1";
        // Only 0 means that the program ran and succeeded. The result is kept for the tests to
        // assert, so a failed run is reported for each page.
        rc_ = std::system(cmd.c_str());
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(*dir_, ec);
        delete dir_;
        dir_ = nullptr;
    }
    static inline fs::path* dir_ = nullptr;
    // Starts as a failure, so a page cannot pass unless the gallery has run.
    static inline int rc_ = -1;
};

TEST_P(GalleryTest, PageIsDrawnAtScreenSizeWithItsWidgets) {
    const PageCase& c = GetParam();
    ASSERT_EQ(rc_, 0) << "the gallery program failed";
    fs::path file = *dir_ / c.file;
    ASSERT_TRUE(fs::exists(file));
    auto img = engine::Texture2D::LoadFile(file.string());
    ASSERT_NE(img, nullptr);
    // The size is asserted, not just expected, because Measure indexes pixels by the boxes'
    // coordinates.
    ASSERT_EQ(img->width(), 540);
    ASSERT_EQ(img->height(), 960);
    for (const Box& b : c.widgets) {
        SCOPED_TRACE(testing::Message()
                     << "widgets at " << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1);
        Stats s = Measure(*img, b);
        // Both limits are needed: a plain gradient can have a wide brightness range with few
        // colours, and many colours can lie close together in brightness.
        EXPECT_GE(s.colours, 12u);
        EXPECT_GE(s.lumaMax - s.lumaMin, 60);
    }
    for (const Box& b : c.empty) {
        SCOPED_TRACE(testing::Message()
                     << "ground at " << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1);
        Stats s = Measure(*img, b);
        // Plain ground may vary by 4 levels, but text or a widget edge would exceed that.
        EXPECT_LE(s.lumaMax - s.lumaMin, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, GalleryTest, ::testing::ValuesIn(Pages()),
                         [](const testing::TestParamInfo<PageCase>& i) {
                             // Test names cannot hold a dot, so the extension is cut off, and
                             // underscores become X: "scroll_list.png" runs as "scrollXlist". The
                             // names must stay unique.
                             std::string n = i.param.file.substr(0, i.param.file.find('.'));
                             std::replace(n.begin(), n.end(), '_', 'X');
                             return n;
                         });

}  // namespace
