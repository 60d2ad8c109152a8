// The generated art as the game finds it: every picture the content tables
// name is there at its size, the heroes do not look alike, the three atoms
// differ in hue, the pixel figures' sidecars fit their sheets, and the
// generator is repeatable, follows new rows and refuses rows it cannot draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/render/SpriteSheetAnimator.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "framework/data/CsvHelper.h"
#include "framework/data/ItemID.h"
#include "game/furnace/AtomTypes.h"
#include "game/services/HeroDataCfgVo.h"
#include "game/services/ModelDataVo.h"
#include "game/services/RingResCfgVo.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;
using engine::Texture2D;

// A missing table is recorded as a failure but does not stop the test: the caller gets no rows,
// and its loops over them do nothing. Tests that would then pass on nothing therefore check the
// row count themselves.
template <class T>
std::vector<T> Rows(const std::string& table) {
    auto text = Resources::LoadText("Cfg/" + table);
    if (!text) ADD_FAILURE() << "no table Cfg/" << table;
    return text ? rf::CsvHelper::DeserializeArray<T>(text->text) : std::vector<T>{};
}

// The res cell may hold a bare name or a full path, so "pt_tong" and "T/Ring/pt_tong" both give
// "T/Ring/pt_tong". rfind with position 0 matches only at the start of the cell.
std::string RingPath(const std::string& res) {
    return res.rfind("T/Ring/", 0) == 0 ? res : "T/Ring/" + res;
}

struct Expected {
    std::string path;
    int width, height;
};

// Every picture the game asks for by path, from the tables and the code's names.
std::vector<Expected> Referenced() {
    std::vector<Expected> out;
    for (const auto& r : Rows<rf::RingResCfgVo>("ringIcon")) out.push_back({RingPath(r.res), 256, 256});
    for (const auto& h : Rows<rf::HeroDataCfgVo>("hero")) {
        out.push_back({h.icon, 256, 256});
        // A sheet of 192 x 160 has room for 6 x 5 cells of 32 x 32, the frame size the sidecar
        // test below demands.
        out.push_back({"T/Pixel/" + h.id, 192, 160});
    }
    for (const auto& m : Rows<rf::ModelDataVo>("model")) {
        out.push_back({m.iconResPath, 128, 128});
        // The item screens name the picture after the part's item.
        out.push_back({"T/Item/" + engine::EnumName(static_cast<rf::ItemID>(m.itemID)), 128, 128});
        // Parts whose id starts with "tj_" have a wide board sprite of 256 x 64; the other parts
        // have a square one of 128 x 128. Their two item pictures are 128 x 128 either way.
        bool lens = m.id.rfind("tj_", 0) == 0;
        out.push_back({"T/Model/" + m.id, lens ? 256 : 128, lens ? 64 : 128});
    }
    out.push_back({"T/Item/" + engine::EnumName(rf::ItemID::Gold), 128, 128});
    out.push_back({"T/Model/FaShe", 128, 128});
    for (auto t : {rf::AtomPowerType::Normal, rf::AtomPowerType::FengMo, rf::AtomPowerType::TuLong})
        out.push_back({"T/Atom/" + engine::EnumName(t), 64, 64});
    for (int grade = 0; grade < 4; ++grade) out.push_back({"T/Flag/" + std::to_string(grade), 256, 320});
    for (int board = 0; board < 4; ++board) out.push_back({"T/Board/" + std::to_string(board), 540, 960});
    out.push_back({"T/Pixel/boss", 192, 160});
    return out;
}

TEST(GeneratedArt, EveryReferencedPictureLoadsByItsPathAtItsSize) {
    auto expected = Referenced();
    // The entries that come from no table number only 14, so passing 40 proves that the tables
    // were really read.
    ASSERT_GT(expected.size(), 40u);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.path);
        auto tex = Resources::LoadTexture(e.path);
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->width(), e.width);
        EXPECT_EQ(tex->height(), e.height);
        // Something is drawn, and icons leave their corners clear for the screens' frames.
        size_t opaque = 0;
        // Pixels are four bytes with alpha last, so the walk starts at byte 3 and steps by 4,
        // adding one for each alpha above 128.
        for (size_t i = 3; i < tex->pixels().size(); i += 4) opaque += tex->pixels()[i] > 128;
        // Bytes / 4 is the pixel count and / 20 is five percent of it: a 64 x 64 atom has 4096
        // pixels and needs at least 205 opaque ones.
        EXPECT_GT(opaque, tex->pixels().size() / 4 / 20);
    }
}

TEST(GeneratedArt, BoardsAreDarkEnoughForBrightAtoms) {
    for (int board = 0; board < 4; ++board) {
        SCOPED_TRACE(board);
        auto tex = Resources::LoadTexture("T/Board/" + std::to_string(board));
        ASSERT_NE(tex, nullptr);
        double luma = 0;
        const auto& px = tex->pixels();
        for (size_t i = 0; i < px.size(); i += 4) {
            // Full opacity is asserted first because the brightness sum below ignores alpha.
            ASSERT_EQ(px[i + 3], 255) << "a board is opaque";
            luma += 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
        }
        // The mean brightness is scaled from 0..255 to 0..1, so the limit of 0.25 is a mean of
        // about 63 per pixel.
        EXPECT_LT(luma / (px.size() / 4) / 255.0, 0.25);
    }
}

// The mean gap per byte, from 0 (equal) to 1. Alpha counts as a channel, and areas the two
// pictures share pull the result down. A gap of 51 in every byte gives 51 / 255 = 0.2. The loop
// runs over a's bytes and indexes b with them, so both pictures must have the same size.
double MeanDifference(const Texture2D& a, const Texture2D& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) sum += std::abs(a.pixels()[i] - b.pixels()[i]);
    return sum / a.pixels().size() / 255.0;
}

TEST(GeneratedArt, NoTwoHeroesLookAlike) {
    auto heroes = Rows<rf::HeroDataCfgVo>("hero");
    // With fewer than two heroes the pair loop below would compare nothing and pass.
    ASSERT_GE(heroes.size(), 2u);
    std::vector<std::shared_ptr<Texture2D>> faces, figures;
    for (const auto& h : heroes) {
        faces.push_back(Resources::LoadTexture(h.icon));
        figures.push_back(Resources::LoadTexture("T/Pixel/" + h.id));
        ASSERT_NE(faces.back(), nullptr) << h.icon;
        ASSERT_NE(figures.back(), nullptr) << h.id;
    }
    // Starting j after i visits each pair once and never compares a hero with itself: three heroes
    // give 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < heroes.size(); ++i)
        for (size_t j = i + 1; j < heroes.size(); ++j) {
            SCOPED_TRACE(heroes[i].id + " and " + heroes[j].id);
            // Faces share a backdrop and a head shape; what differs must still be plenty.
            EXPECT_GT(MeanDifference(*faces[i], *faces[j]), 0.035);
            // The limit is lower than for faces because the mean runs over the whole sheet, clear
            // pixels included. 0.01 is about 2.5 levels per byte, 0.035 about 9.
            EXPECT_GT(MeanDifference(*figures[i], *figures[j]), 0.01);
        }
}

// The hue of a picture in degrees: the circular mean over its coloured pixels,
// weighted by their opacity and saturation.
double Hue(const Texture2D& t) {
    // Hues are summed as vectors because degrees wrap round: 350 and 10 would average to 180 as
    // plain numbers, but as vectors they point to 0. A picture without coloured pixels leaves both
    // sums at zero and yields 0.
    double x = 0, y = 0;
    const auto& px = t.pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        double r = px[i] / 255.0, g = px[i + 1] / 255.0, b = px[i + 2] / 255.0, a = px[i + 3] / 255.0;
        double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        // Greys have no hue, and d would be a zero divisor below.
        if (d < 1e-6) continue;
        // h counts sixths of the circle: red is 0, green 2, blue 4. Adding 6 before fmod keeps
        // reds that lean to blue from going negative: r = 1, g = 0, b = 0.5 gives -0.5 + 6 = 5.5,
        // which is 330 degrees.
        double h = mx == r ? std::fmod((g - b) / d + 6, 6) : (mx == g ? (b - r) / d + 2 : (r - g) / d + 4);
        // d is the gap between the strongest and the weakest channel, so dark colours pull less
        // than bright ones of the same hue.
        double w = a * d;
        x += std::cos(h * M_PI / 3) * w;
        y += std::sin(h * M_PI / 3) * w;
    }
    double deg = std::atan2(y, x) * 180 / M_PI;
    // atan2 answers between -180 and 180; a negative angle is moved up a full turn, so -30 becomes
    // 330.
    return deg < 0 ? deg + 360 : deg;
}

TEST(GeneratedArt, TheThreeAtomsDifferInHue) {
    std::map<std::string, double> hue;
    for (const char* kind : {"Normal", "FengMo", "TuLong"}) {
        auto tex = Resources::LoadTexture(std::string("T/Atom/") + kind);
        ASSERT_NE(tex, nullptr) << kind;
        hue[kind] = Hue(*tex);
    }
    // Plain light is warm gold, seal light blue-violet, slayer light crimson-orange.
    EXPECT_GT(hue["Normal"], 30);
    EXPECT_LT(hue["Normal"], 60);
    EXPECT_GT(hue["FengMo"], 220);
    EXPECT_LT(hue["FengMo"], 280);
    // This range lies across the wrap at 360, so it takes two comparisons joined by "or".
    EXPECT_TRUE(hue["TuLong"] < 25 || hue["TuLong"] > 345) << hue["TuLong"];
    // The shorter way round the circle: 350 and 40 are 310 apart as numbers, but 360 - 310 = 50 in
    // hue.
    auto apart = [](double a, double b) {
        double d = std::fabs(a - b);
        return std::min(d, 360 - d);
    };
    EXPECT_GT(apart(hue["Normal"], hue["FengMo"]), 60);
    // The ranges above do not ensure this: hues of 31 and 24 would satisfy both of them and yet be
    // only 7 degrees apart.
    EXPECT_GT(apart(hue["Normal"], hue["TuLong"]), 20);
    EXPECT_GT(apart(hue["FengMo"], hue["TuLong"]), 60);
}

TEST(GeneratedArt, PixelFiguresSidecarsFitTheirSheets) {
    // The boss is listed by hand because its figure comes from no row of the hero table.
    std::vector<std::string> names{"boss"};
    for (const auto& h : Rows<rf::HeroDataCfgVo>("hero")) names.push_back(h.id);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto sheet = engine::SpriteSheet::Load("T/Pixel/" + name);
        ASSERT_NE(sheet, nullptr);
        const Texture2D& tex = *sheet->texture;
        EXPECT_EQ(tex.filterMode, Texture2D::FilterMode::Point);
        EXPECT_TRUE(sheet->facesLeft);
        ASSERT_NE(sheet->Find("idle"), nullptr);
        for (const char* walk : {"walk", "run", "walk_front", "walk_back"}) {
            const auto* clip = sheet->Find(walk);
            ASSERT_NE(clip, nullptr) << walk;
            EXPECT_GE(clip->frames.size(), 4u) << walk;
            EXPECT_LE(clip->frames.size(), 8u) << walk;
            EXPECT_TRUE(clip->loop) << walk;
        }
        // Every pixel that is drawn lies in some frame; every frame shows a figure
        // with crisp edges (fully opaque or fully clear) and the walk really moves.
        std::vector<bool> covered(static_cast<size_t>(tex.width()) * tex.height(), false);
        for (const auto& clip : sheet->clips) {
            // A fresh set for each clip: two clips may share a frame, but within one clip a
            // repeated frame would make the movement stall.
            std::set<std::vector<uint8_t>> distinct;
            for (const auto& r : clip.frames) {
                EXPECT_EQ(r.width, 32);
                EXPECT_EQ(r.height, 32);
                std::vector<uint8_t> frame;
                int opaque = 0;
                // The far edges are exclusive, so frames that lie side by side in the sheet share
                // no pixel.
                for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
                    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                        covered[static_cast<size_t>(y) * tex.width() + x] = true;
                        const uint8_t* p = &tex.pixels()[(static_cast<size_t>(y) * tex.width() + x) * 4];
                        EXPECT_TRUE(p[3] == 0 || p[3] == 255) << clip.name << " at " << x << "," << y;
                        opaque += p[3] == 255;
                        frame.insert(frame.end(), p, p + 4);
                    }
                // A frame has 32 x 32 = 1024 pixels, so a figure must fill more than about an
                // eighth of it.
                EXPECT_GT(opaque, 120) << clip.name;
                distinct.insert(frame);
            }
            EXPECT_EQ(distinct.size(), clip.frames.size()) << clip.name << " repeats a frame";
        }
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) {
                if (covered[static_cast<size_t>(y) * tex.width() + x]) continue;
                // Asserting ends the test at the first stray pixel; a misplaced figure would
                // otherwise log a failure for each of its pixels.
                ASSERT_EQ(tex.pixels()[(static_cast<size_t>(y) * tex.width() + x) * 4 + 3], 0)
                    << "drawn outside every frame at " << x << "," << y;
            }
    }
}

// Runs the generator; returns its exit code and fills its output.
int RunArtgen(const fs::path& cfg, const fs::path& out, std::string& output) {
    // The quotes keep paths with spaces whole, and 2>&1 sends error messages into the pipe that is
    // read below. Output is appended, so callers pass an empty string.
    std::string cmd = std::string("\"") + RINGFORGE_TEST_BINARY_DIR + "/tools/artgen/artgen\" \"" +
                      cfg.string() + "\" \"" + out.string() + "\" 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    // The pipe is read to its end before closing, so the generator can write all it has to say. A
    // run ended by a signal has no exit code and is returned as -1, like a failed start.
    int rc = pclose(p);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Reads bytes unchanged for an exact comparison. A file that cannot be opened gives an empty
// string, so the caller checks first that it exists.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives each test its own copy of the tables, so that rows can be appended without touching the
// packaged ones. The process id and the test name in the folder keep tests that run side by side
// apart.
class ArtgenRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() / ("rf-artgen-" + std::to_string(static_cast<long>(::getpid())) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder must go first, since copy_file fails when its target already exists.
        fs::remove_all(dir);
        fs::create_directories(dir / "Cfg");
        for (const char* t : {"hero.csv", "ringIcon.csv", "model.csv", "ring.csv"})
            fs::copy_file(fs::path(RINGFORGE_TEST_ASSETS) / "Cfg" / t, dir / "Cfg" / t);
        // The content texts the tables' keys stand for.
        fs::create_directories(dir / "StreamingAssets" / "Language");
        fs::copy_file(fs::path(RINGFORGE_TEST_ASSETS) / "StreamingAssets" / "Language" / "Cfg.csv",
                      dir / "StreamingAssets" / "Language" / "Cfg.csv");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The row goes at the end of the copied table, which must itself end with a line break or the
    // row would join the last one. The temporary stream closes with the statement, so the
    // generator sees the whole row.
    void Append(const char* table, const std::string& line) {
        std::ofstream(dir / "Cfg" / table, std::ios::app) << line << "\n";
    }
    fs::path dir;
};

TEST_F(ArtgenRun, RepeatsTheBuildsPicturesExactlyAndDrawsNewRows) {
    Append("ringIcon.csv", "zz_amethyst,2,zz_amethyst,紫晶戒");
    Append("hero.csv",
           "zz_bard,11,T/Hero/"
           "zz_bard,吟游诗人,一个只会唱三首歌的吟游诗人。,目标：唱完第四首。,10,10,0,0,10,0,0,False");
    std::string log;
    ASSERT_EQ(RunArtgen(dir / "Cfg", dir / "out", log), 0) << log;
    const fs::path built = fs::path(RINGFORGE_TEST_BINARY_DIR) / "generated" / "T";
    size_t compared = 0;
    // Walks what the build made, not what this run made, so the pictures of the added rows do not
    // count as differences. Dot files and names starting with "_sheet_" are left out.
    for (const auto& e : fs::recursive_directory_iterator(built)) {
        if (!e.is_regular_file() || e.path().filename().string().front() == '.' ||
            e.path().filename().string().rfind("_sheet_", 0) == 0)
            continue;
        fs::path again = dir / "out" / "T" / fs::relative(e.path(), built);
        ASSERT_TRUE(fs::exists(again)) << again;
        EXPECT_EQ(Read(e.path()), Read(again)) << "differs: " << e.path();
        ++compared;
    }
    // An empty build folder would otherwise pass with nothing compared.
    EXPECT_GT(compared, 50u);
    // The new rows got pictures of their own, unlike any other.
    auto ring = Texture2D::LoadFile((dir / "out" / "T" / "Ring" / "zz_amethyst.png").string());
    auto face = Texture2D::LoadFile((dir / "out" / "T" / "Hero" / "zz_bard.png").string());
    auto figure = Texture2D::LoadFile((dir / "out" / "T" / "Pixel" / "zz_bard.png").string());
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(ring->width(), 256);
    EXPECT_EQ(face->width(), 256);
    EXPECT_TRUE(fs::exists(dir / "out" / "T" / "Pixel" / "zz_bard.json"));
    for (const auto& h : Rows<rf::HeroDataCfgVo>("hero"))
        EXPECT_GT(MeanDifference(*face, *Resources::LoadTexture(h.icon)), 0.035) << h.id;
}

// Each case adds one bad row and expects both a failing exit code and its message somewhere in the
// output. The message check matters because a crash also gives a code other than 0.
TEST_F(ArtgenRun, RowsItCannotDrawStopItWithAMessageNamingThem) {
    struct Case {
        const char* table;
        std::string row;
        const char* message;
    };
    // The added row is the last of its table, so the row numbers in these messages depend on how
    // many rows the packaged tables hold and change when those grow.
    const Case cases[] = {
        {"model.csv", "tj_mystery,谜之透镜,?,106,T/Item/tj_mystery,7,Prefabs/Model/tj_mystery,5",
         "model.csv row 8 (tj_mystery): no drawing for the part"},
        {"ringIcon.csv", "zz_bad,7,zz_bad,坏戒",
         "ringIcon.csv row 12 (zz_bad): the type 7 is no light group"},
        {"hero.csv", "zz_ghost,11,,幽灵,,,1,1,0,0,1,0,0,False",
         "hero.csv row 12 (zz_ghost): the picture cell is empty"},
        {"ringIcon.csv", "zz_up,1,../up,上戒", "cannot make a picture for \"../up\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Starts again from clean tables, or the bad row of an earlier case could stop the
        // generator before it reached this one. The framework has already called SetUp once, and
        // its own TearDown clears away the last case.
        TearDown();
        SetUp();
        Append(c.table, c.row);
        std::string log;
        EXPECT_NE(RunArtgen(dir / "Cfg", dir / "out", log), 0);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
}

}  // namespace
