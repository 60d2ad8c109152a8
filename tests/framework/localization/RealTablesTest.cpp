// The game's own language tables, as they ship.
#include <set>
#include <sstream>

#include "LocalizationFixture.h"
#include "framework/data/CsvHelper.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameConfigDB.h"

namespace loctest {
namespace {

using rf::Lang;

// The base fixture is set up first and the data path is changed last, so loading reads the shipped
// tables and not files written by a test.
class RealTablesTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        engine::Application::SetDataPath(oldDataPath);  // the real assets folder
    }
    // Every KEY_ token the content tables use.
    std::set<std::string> KeysUsedByContent() {
        // A set, so a key used in several tables is checked once.
        std::set<std::string> keys;
        fs::path cfg = fs::path(oldDataPath) / "Cfg";
        // Without this folder the result is simply empty; iterating a missing directory would
        // throw.
        if (!fs::exists(cfg)) return keys;
        // Plain ASCII ranges do not depend on the locale, and a byte of a Chinese character ends
        // the token.
        auto isKeyChar = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        };
        for (auto& f : fs::directory_iterator(cfg)) {
            std::ifstream in(f.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            std::string text = ss.str();
            for (size_t at = text.find("KEY_"); at != std::string::npos; at = text.find("KEY_", at + 1)) {
                // Starts behind the four characters of the prefix. In "KEY_Lines,5" the scan stops
                // at the comma and the token is the nine characters of KEY_Lines.
                size_t end = at + 4;
                while (end < text.size() && isKeyChar(text[end])) ++end;
                keys.insert(text.substr(at, end - at));
            }
        }
        return keys;
    }
};

TEST_F(RealTablesTest, LoadCleanlyWithEveryKeyInBothLanguages) {
    rftest::LogCapture log;
    ASSERT_TRUE(InitAndLoad());
    EXPECT_EQ(log.CountType(engine::LogType::Warning), 0) << "no unknown column, short line or missing file";
    EXPECT_FALSE(log.Contains("Key值重复"));
    // Fatal checks, because at() below throws for a language without a table.
    ASSERT_EQ(mgr->dic.count(Lang::Chinese), 1u);
    ASSERT_EQ(mgr->dic.count(Lang::English), 1u);
    const auto& zh = mgr->dic.at(Lang::Chinese);
    const auto& en = mgr->dic.at(Lang::English);
    EXPECT_GT(zh.size(), 50u);
    // Must hold before the loop, which uses one index for both tables.
    ASSERT_EQ(zh.size(), en.size());
    for (size_t i = 0; i < zh.size(); ++i) {
        SCOPED_TRACE(zh.entries()[i].first);
        // Entries are compared by position, so both languages must hold the same keys in the same
        // order. A key missing from one shifts all those behind it.
        EXPECT_EQ(zh.entries()[i].first, en.entries()[i].first);
        EXPECT_FALSE(zh.entries()[i].second.empty());
        EXPECT_FALSE(en.entries()[i].second.empty());
    }
}

TEST_F(RealTablesTest, CoverEveryKeyTheContentTablesUse) {
    ASSERT_TRUE(InitAndLoad());
    for (const std::string& key : KeysUsedByContent()) {
        for (Lang lang : {Lang::Chinese, Lang::English}) {
            EXPECT_TRUE(mgr->dic.at(lang).Contains(key)) << key << " in " << engine::EnumName(lang);
        }
    }
}

TEST_F(RealTablesTest, ScreenTextsFollowTheLanguage) {
    ASSERT_TRUE(InitAndLoad());
    EXPECT_EQ(mgr->GetValue("UI_Settlement_Perfect", "?"), "完美之作");
    EXPECT_EQ(mgr->GetValue("UI_Tipes_NoGold", "?"), "金币不够");
    mgr->SetLanguage(Lang::English);
    EXPECT_EQ(mgr->GetValue("UI_Settlement_Perfect", "?"), "A perfect work");
    // A quoted English text keeps its comma.
    EXPECT_EQ(
        mgr->GetValue("UI_Tipes_NoGoldMsg", "?"),
        "Try <color=yellow>serving other heroes to earn gold</color> first, or <color=yellow>recycle the "
        "parts of other furnaces</color>");
}

TEST_F(RealTablesTest, TranslatedContentKeepsEveryCsvLineAsWideAsItsHeader) {
    ASSERT_TRUE(InitAndLoad());
    for (Lang lang : {Lang::Chinese, Lang::English}) {
        SCOPED_TRACE(engine::EnumName(lang));
        // Comes before the content is translated, since LoadAndSet puts in the texts of the
        // current language.
        mgr->SetLanguage(lang);
        // A new configuration for each language, because after the first pass the keys have
        // already been replaced by Chinese texts.
        rf::GameConfig cfg;
        rf::GameConfigDB(cfg).LoadByRes("Cfg/{0}", [](rf::GameConfigBase&) {});
        mgr->LoadAndSet(cfg);
        for (const rf::CfgFileInfo& file : cfg.getCfgFileInfo()) {
            const std::string& text = cfg.GetCfgByName(file.name);
            EXPECT_EQ(text.find("KEY_"), std::string::npos) << file.name << " still holds a key";
            // Other file types are only searched for leftover keys, as they have no header line to
            // measure.
            if (file.type != rf::CfgFileType::csv) continue;
            auto lines = rf::CsvHelper::SplitLines(text);
            ASSERT_FALSE(lines.empty()) << file.name;
            // A translation with an unquoted comma would split into one cell too many: under a
            // header of four columns its line would count five.
            size_t width = rf::CsvHelper::SplitCsvLine(lines[0].text).size();
            for (auto& line : lines)
                EXPECT_EQ(rf::CsvHelper::SplitCsvLine(line.text).size(), width)
                    << file.name << ":" << line.number;
        }
    }
}

}  // namespace
}  // namespace loctest
