// Packaged content by path without extension: search order, refusals, cache,
// the asynchronous form and pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// Checks how a path without extension turns into a text or a picture, against real files in a temp
// folder. Each test starts with an empty assets folder, plus a second folder that counts only once
// a test adds it as a search root. The search roots, the cache and the data path are static and
// outlive a test, so the fixture resets them on both sides. Warnings from the log are gathered,
// because they tell a refused path or a damaged file from one that is simply absent.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("rf-io-res-" + std::to_string(static_cast<long>(::getpid())));
        // The tests of one process share this folder name, so leftovers go first.
        fs::remove_all(base);
        extra = base / "generated";
        assets = base / "assets";
        fs::create_directories(extra);
        fs::create_directories(assets);
        // Kept so that TearDown can put back the path other tests rely on.
        oldData = engine::Application::dataPath();
        engine::Application::SetDataPath(assets.string());
        Resources::ClearSearchRoots();
        Resources::ClearCache();
        engine::Debug::SetLogListener("io-resources",
                                      [this](const std::string& m, const std::string&, engine::LogType t) {
                                          // Only warnings are kept; other log messages must not
                                          // upset the checks for an empty list.
                                          if (t == engine::LogType::Warning) warnings.push_back(m);
                                      });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it must go before the fixture does.
        engine::Debug::RemoveLogListener("io-resources");
        Resources::ClearSearchRoots();
        Resources::ClearCache();
        engine::Application::SetDataPath(oldData);
        fs::remove_all(base);
    }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next load. Binary mode keeps line ends as given.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Text(const std::string& path) {
        auto a = Resources::LoadText(path);
        // A marker for null keeps a missing resource apart from an empty file.
        return a ? a->text : "<null>";
    }

    fs::path base, extra, assets;
    std::string oldData;
    std::vector<std::string> warnings;
};

TEST_F(ResourcesTest, ExtensionsAreTriedInOrderThenTheExactName) {
    Write(assets / "Cfg/a.csv", "csv");
    Write(assets / "Cfg/a.json", "json");
    // With both files there, .csv wins over .json.
    EXPECT_EQ(Text("Cfg/a"), "csv");
    Write(assets / "Cfg/a.txt", "txt");
    // Without this the cached "csv" would answer and the new .txt would not be seen.
    Resources::ClearCache();
    EXPECT_EQ(Text("Cfg/a"), "txt");
    Write(assets / "Cfg/b.bytes", "bytes");
    Write(assets / "Cfg/c.xml", "xml");
    Write(assets / "Language/CsvPaths.txt", "list");
    EXPECT_EQ(Text("Cfg/b"), "bytes");
    EXPECT_EQ(Text("Cfg/c"), "xml");
    // The path already has its extension, so it is found under the exact name.
    EXPECT_EQ(Text("Language/CsvPaths.txt"), "list");
}

TEST_F(ResourcesTest, AssetCarriesItsNameAndBytes) {
    Write(assets / "Cfg/hero.csv", "id,name\n1,A");
    auto a = Resources::LoadText("Cfg/hero");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "hero");
    EXPECT_EQ(a->bytes().size(), a->text.size());
    EXPECT_EQ(a->bytes().front(), 'i');
}

TEST_F(ResourcesTest, ExtraRootsComeBeforeTheAssetsFolder) {
    Write(assets / "S/Bg.txt", "packaged");
    Write(extra / "S/Bg.txt", "generated");
    EXPECT_EQ(Text("S/Bg"), "packaged");
    Resources::AddSearchRoot(extra.string());
    // The packaged text was loaded a moment ago and the cache was not cleared by hand, so a new
    // root must take effect in spite of it. The same holds for removing the roots below.
    EXPECT_EQ(Text("S/Bg"), "generated");
    // A resource only the assets folder has is still found.
    Write(assets / "S/Other.txt", "other");
    EXPECT_EQ(Text("S/Other"), "other");
    Resources::ClearSearchRoots();
    EXPECT_EQ(Text("S/Bg"), "packaged");
}

TEST_F(ResourcesTest, MissingResourcesAndFoldersAreNull) {
    fs::create_directories(assets / "Cfg/folder");
    EXPECT_EQ(Resources::LoadText("Cfg/nothing"), nullptr);
    EXPECT_EQ(Resources::LoadText("Cfg/folder"), nullptr);
    EXPECT_EQ(Resources::LoadTexture("T/nothing"), nullptr);
    // Absence is an ordinary answer: null without a warning, also for a folder bearing the name.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ResourcesTest, PathsLeavingTheRootsAreRefusedWithAWarning) {
    Write(base / "outside.txt", "outside");
    Write(assets / "Cfg/in.txt", "in");
    // This file does exist once .txt is added, so a null for it means the path was refused, not
    // that nothing was found.
    const std::string absolute = (base / "outside").string();
    for (const std::string& p : {std::string("../outside"), std::string("Cfg/../../outside"), absolute,
                                 std::string("..\\outside"), std::string("C:/outside"), std::string("")}) {
        SCOPED_TRACE(p);
        warnings.clear();
        EXPECT_EQ(Resources::LoadText(p), nullptr);
        // Locate must refuse as LoadText does, or a caller could reach the file through it.
        EXPECT_FALSE(Resources::Locate(p, {".txt"}).has_value());
        // A plain miss stays quiet, so the warning is what shows a refusal.
        EXPECT_FALSE(warnings.empty());
    }
    // A dot inside a name is no escape.
    Write(assets / "Cfg/v1..2.txt", "dots");
    // Only a whole ".." part of a path climbs; dots within a file name must stay usable.
    EXPECT_EQ(Text("Cfg/v1..2"), "dots");
}

TEST_F(ResourcesTest, CacheServesTheFirstReadUntilCleared) {
    Write(assets / "Cfg/c.txt", "first");
    EXPECT_EQ(Text("Cfg/c"), "first");
    Write(assets / "Cfg/c.txt", "second");
    // The file has changed on disk, but the cached text still answers.
    EXPECT_EQ(Text("Cfg/c"), "first");
    Resources::ClearCache();
    EXPECT_EQ(Text("Cfg/c"), "second");
}

TEST_F(ResourcesTest, EditingALoadedAssetSpoilsNoLaterLoad) {
    Write(assets / "Cfg/c.txt", "clean");
    auto a = Resources::LoadText("Cfg/c");
    a->text = "dirty";
    // The caller's edit must not reach the cache, so a later load sees the text as read.
    EXPECT_EQ(Text("Cfg/c"), "clean");
}

TEST_F(ResourcesTest, ChangingTheAssetsFolderFindsTheNewFiles) {
    Write(assets / "Cfg/c.txt", "old place");
    EXPECT_EQ(Text("Cfg/c"), "old place");
    auto other = base / "other";
    Write(other / "Cfg/c.txt", "new place");
    engine::Application::SetDataPath(other.string());
    // No ClearCache here: text cached from the old folder must not answer for the new one.
    EXPECT_EQ(Text("Cfg/c"), "new place");
}

TEST_F(ResourcesTest, AsyncLoadArrivesOnTheNextFrame) {
    Write(assets / "Cfg/hero.csv", "heroes");
    engine::Engine eng(engine::EngineOptions{.headless = true});
    eng.LoadScene([] { return std::make_unique<engine::Scene>("io"); });
    std::vector<std::string> got;
    Resources::LoadTextAsync(
        "Cfg/hero", [&](std::shared_ptr<engine::TextAsset> a) { got.push_back(a ? a->text : "<null>"); });
    Resources::LoadTextAsync(
        "Cfg/none", [&](std::shared_ptr<engine::TextAsset> a) { got.push_back(a ? a->text : "<null>"); });
    // With a scene active, no callback runs inside the call that asked.
    EXPECT_TRUE(got.empty());
    eng.Step();
    // Results come in the order asked for, and a missing resource still gets its callback, with
    // null.
    EXPECT_EQ(got, (std::vector<std::string>{"heroes", "<null>"}));
    eng.Step();
    // A second frame must not deliver them again.
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(ResourcesTest, AsyncLoadWithoutASceneArrivesAtOnce) {
    // An active scene left by another test would put the callback off to a frame that never comes.
    ASSERT_EQ(engine::Scene::Active(), nullptr);
    Write(assets / "Cfg/x.txt", "now");
    std::string got;
    Resources::LoadTextAsync("Cfg/x",
                             [&](std::shared_ptr<engine::TextAsset> a) { got = a ? a->text : "<null>"; });
    EXPECT_EQ(got, "now");
}

TEST_F(ResourcesTest, PicturesLoadByPathAndAreShared) {
    engine::Texture2D t(3, 1);
    t.pixels() = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};
    fs::create_directories(extra / "T/Ring");
    ASSERT_TRUE(t.SavePng((extra / "T/Ring/r1.png").string()));
    Resources::AddSearchRoot(extra.string());
    auto a = Resources::LoadTexture("T/Ring/r1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "r1");
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->pixels(), t.pixels());
    // Compares pointers: pictures are shared, while an edited text leaves later loads untouched.
    EXPECT_EQ(Resources::LoadTexture("T/Ring/r1"), a);

    Write(extra / "T/Ring/broken.png", "not a picture");
    EXPECT_EQ(Resources::LoadTexture("T/Ring/broken"), nullptr);
    // Unlike a missing picture, a file that is there but unreadable is reported.
    EXPECT_FALSE(warnings.empty());
}

TEST_F(ResourcesTest, APictureIsSizedFromItsHeaderAndDecodedWhenFirstUsed) {
    engine::Texture2D t(4, 2);
    // The 32 bytes run 0, 7, 14 up to 217, all different, so a swapped channel or row would show.
    for (size_t i = 0; i < t.pixels().size(); ++i) t.pixels()[i] = static_cast<uint8_t>(i * 7);
    fs::create_directories(extra / "T");
    ASSERT_TRUE(t.SavePng((extra / "T/lazy.png").string()));
    Resources::AddSearchRoot(extra.string());
    auto a = Resources::LoadTexture("T/lazy");
    ASSERT_NE(a, nullptr);
    // Must come before the first call of pixels(), which does the decoding.
    EXPECT_FALSE(a->decoded());
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->height(), 2);
    EXPECT_EQ(a->pixels(), t.pixels());
    EXPECT_TRUE(a->decoded());

    // A file whose header is sound but whose data is cut short: its size is
    // known, and it shows as transparent with a warning once it is drawn.
    std::ifstream in(extra / "T/lazy.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG's signature and header chunk end at byte 33, so 40 bytes keep the size but none of the
    // pixel data.
    Write(extra / "T/cut.png", bytes.substr(0, 40));
    auto cut = Resources::LoadTexture("T/cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width(), 4);
    // Loading and asking for the size raise no warning; the damage shows only when the pixels are
    // wanted.
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(cut->pixels(), std::vector<uint8_t>(4 * 2 * 4, 0));
    EXPECT_FALSE(warnings.empty());
}

}  // namespace
