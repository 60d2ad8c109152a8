// The interface skin the build paints: every picture is there, decodes, has
// the size the screens are laid out for, sits on a transparent ground with a
// solid middle, and slices cleanly along its border file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace {

// sliced tells whether the border file must hold a border or four zeros; the border test relies on
// it.
struct Expected {
    std::string name;
    int width, height;
    bool sliced;
};

void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

// The order matters to the button test, which measures the other states against the first and uses
// the index to name them in failures.
const std::vector<std::string> kStates = {"Normal", "Highlighted", "Pressed", "Disabled"};
const std::vector<std::string> kButtons = {"Btn_Primary", "Btn_Secondary", "Btn_Danger",
                                           "Btn_Gold",    "Btn_Round",     "Btn_Close"};

std::vector<Expected> AllPictures() {
    std::vector<Expected> out = {
        {"Panel_Window", 192, 192, true}, {"Panel_Inset", 96, 96, true},    {"Panel_Card", 128, 128, true},
        {"Panel_Dialog", 256, 288, true}, {"Tip_Bubble", 160, 112, true},   {"Bar_Track", 96, 44, true},
        {"Bar_Fill_Plain", 96, 36, true}, {"Bar_Fill_Seal", 96, 36, true},  {"Bar_Fill_Slayer", 96, 36, true},
        {"Slider_Handle", 64, 64, false}, {"Badge_Dot", 40, 40, false},     {"Badge_Coin", 64, 64, false},
        {"Badge_Level", 80, 80, false},   {"Icon_Lock", 64, 64, false},     {"Icon_Star", 64, 64, false},
        {"Icon_Check", 64, 64, false},    {"Banner_Strip", 256, 128, true}, {"Row_Normal", 128, 96, true},
        {"Row_Selected", 128, 96, true},  {"Scroll_Frame", 128, 128, true}, {"Divider", 128, 8, true},
    };
    // Six buttons in four states add 24 pictures to the 21 above. A name is built as button,
    // underscore, state, for example "Btn_Gold_Pressed", and must match the file.
    for (const std::string& b : kButtons) {
        // The two round buttons are drawn whole: stretching their middle would turn the circle
        // into an oval.
        bool round = b == "Btn_Round" || b == "Btn_Close";
        int size = b == "Btn_Close" ? 72 : 96;
        for (const std::string& s : kStates) out.push_back({b + "_" + s, size, size, !round});
    }
    return out;
}

std::string SkinDir() {
    return std::string(RINGFORGE_TEST_BINARY_DIR) + "/generated/UI/Skin/";
}

std::shared_ptr<engine::Texture2D> Load(const std::string& name) {
    return engine::Texture2D::LoadFile(SkinDir() + name + ".png");
}

struct BorderFile {
    bool ok = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Reads left, top, right and bottom in that order. ok stays false when the file is missing, a
// number is missing or unreadable, or anything follows the fourth number, so "8 8 8 8" is accepted
// and "8 8 8 8 8" is not.
BorderFile ReadBorder(const std::string& name) {
    BorderFile b;
    std::ifstream in(SkinDir() + name + ".border");
    if (!(in >> b.left >> b.top >> b.right >> b.bottom)) return b;
    std::string extra;
    b.ok = !(in >> extra);  // four numbers and nothing else
    return b;
}

// Rows follow one another with four bytes a pixel and alpha last: in a picture 96 wide, (2, 1) is
// byte (96 + 2) * 4 + 3 = 395. The caller keeps x and y inside the picture.
int Alpha(const engine::Texture2D& t, int x, int y) {
    return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
}

class SkinPicture : public ::testing::TestWithParam<Expected> {};

TEST_P(SkinPicture, DecodesAtItsSizeOnATransparentGroundWithASolidMiddle) {
    const Expected& e = GetParam();
    auto tex = Load(e.name);
    ASSERT_TRUE(tex) << SkinDir() << e.name << ".png is missing or no picture";
    // A wrong size ends the test here, since the corners below are looked up by the expected width
    // and height.
    ASSERT_EQ(tex->width(), e.width);
    ASSERT_EQ(tex->height(), e.height);
    const int w = e.width, h = e.height;
    EXPECT_EQ(Alpha(*tex, 0, 0), 0) << "top left corner";
    EXPECT_EQ(Alpha(*tex, w - 1, 0), 0) << "top right corner";
    EXPECT_EQ(Alpha(*tex, 0, h - 1), 0) << "bottom left corner";
    EXPECT_EQ(Alpha(*tex, w - 1, h - 1), 0) << "bottom right corner";
    EXPECT_GE(Alpha(*tex, w / 2, h / 2), 250) << "the middle must be solid";
}

TEST_P(SkinPicture, BorderFileFitsAndTheStretchedPartsAreUniform) {
    const Expected& e = GetParam();
    BorderFile b = ReadBorder(e.name);
    ASSERT_TRUE(b.ok) << e.name << ".border must hold exactly four numbers";
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    EXPECT_GE(b.right, 0);
    EXPECT_GE(b.bottom, 0);
    // Some room must be left in the middle to stretch.
    EXPECT_LT(b.left + b.right, e.width);
    EXPECT_LT(b.top + b.bottom, e.height);
    // Comparing this with sliced catches both mistakes: a sliced picture whose border is all
    // zeros, and a whole picture that was given one.
    bool any = b.left || b.top || b.right || b.bottom;
    EXPECT_EQ(any, e.sliced) << (e.sliced ? "a sliced picture needs a border" : "a whole picture has none");
    // A whole picture is not stretched, so the uniformity check does not apply to it.
    if (!e.sliced) return;

    auto tex = Load(e.name);
    ASSERT_TRUE(tex);
    // Slicing repeats the middle columns sideways and the middle rows
    // downwards: a rounded corner or a tail reaching into them would smear.
    // Their outline (the alpha) must not change along the stretch.
    const int w = tex->width(), h = tex->height();
    // A few levels of alpha are allowed for soft edges; a corner reaching into the stretched part
    // changes it far more.
    const int tolerance = 3;
    for (int y = 0; y < h; ++y) {
        // The first stretched column is the reference for its row. With a width of 96 and side
        // borders of 20, columns 20 to 75 are compared with column 20. All rows are walked, the
        // top and bottom borders too, since their middles also stretch sideways.
        int ref = Alpha(*tex, b.left, y);
        for (int x = b.left; x < w - b.right; ++x)
            ASSERT_NEAR(Alpha(*tex, x, y), ref, tolerance) << "column " << x << ", row " << y;
    }
    // The same check turned round: each column, side borders included, must keep its alpha from
    // the top border down to the bottom one.
    for (int x = 0; x < w; ++x) {
        int ref = Alpha(*tex, x, b.top);
        for (int y = b.top; y < h - b.bottom; ++y)
            ASSERT_NEAR(Alpha(*tex, x, y), ref, tolerance) << "column " << x << ", row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Skin, SkinPicture, ::testing::ValuesIn(AllPictures()),
                         [](const ::testing::TestParamInfo<Expected>& info) { return info.param.name; });

// The share of pixels whose colour or alpha differ noticeably.
double DifferentShare(const engine::Texture2D& a, const engine::Texture2D& b) {
    // The count runs over a's pixels and indexes b with them, so both pictures must have the same
    // size.
    size_t differ = 0, n = a.pixels().size() / 4;
    for (size_t i = 0; i < n; ++i) {
        for (int ch = 0; ch < 4; ++ch) {
            // The gap must be more than 6 in one channel: 6 counts as equal, 7 as different.
            if (std::abs(int(a.pixels()[i * 4 + ch]) - int(b.pixels()[i * 4 + ch])) > 6) {
                ++differ;
                // One differing channel is enough; going on would count the same pixel up to four
                // times.
                break;
            }
        }
    }
    return static_cast<double>(differ) / static_cast<double>(n);
}

TEST(SkinButtons, FourStatesShareSizeAndBorderButLookDifferent) {
    for (const std::string& button : kButtons) {
        SCOPED_TRACE(button);
        std::vector<std::shared_ptr<engine::Texture2D>> states;
        std::vector<BorderFile> borders;
        for (const std::string& s : kStates) {
            states.push_back(Load(button + "_" + s));
            borders.push_back(ReadBorder(button + "_" + s));
            // Asserted while loading, because the comparisons below use every picture without
            // checking it again.
            ASSERT_TRUE(states.back()) << s;
        }
        for (size_t i = 0; i < states.size(); ++i) {
            // Swapping the picture on a state change must not move or resize the button.
            EXPECT_EQ(states[i]->width(), states[0]->width()) << kStates[i];
            EXPECT_EQ(states[i]->height(), states[0]->height()) << kStates[i];
            EXPECT_EQ(borders[i].left, borders[0].left) << kStates[i];
            EXPECT_EQ(borders[i].top, borders[0].top) << kStates[i];
            EXPECT_EQ(borders[i].right, borders[0].right) << kStates[i];
            EXPECT_EQ(borders[i].bottom, borders[0].bottom) << kStates[i];
            for (size_t j = i + 1; j < states.size(); ++j) {
                // A size mismatch has already been reported above, and DifferentShare cannot
                // compare such a pair.
                if (states[i]->width() != states[j]->width() || states[i]->height() != states[j]->height())
                    continue;
                // More than 5% of the pixels must differ: for a 96 x 96 button that is at least
                // 461 of 9216.
                EXPECT_GT(DifferentShare(*states[i], *states[j]), 0.05)
                    << kStates[i] << " and " << kStates[j] << " look the same";
            }
        }
    }
}

}  // namespace
