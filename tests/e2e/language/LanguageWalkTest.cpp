// Every screen and dialog of the game in English and in Chinese, walked as a
// player goes through them: no caption of an English walk holds a Chinese
// character or a bare table key, and the Chinese walk shows the game's own
// Chinese texts. The language button and the development shortcuts switch
// every caption at once, and the choice outlives a restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/PlayerDB.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using rftest::Slurp;

// The walk: every dump is one screen or dialog as the player sees it.
const char* kWalk = R"(frames 10
dump consent
screenshot consent
tap UICtrl_PP/btnOK
until-state Login 10
seconds 3
dump welcome_tip
screenshot welcome_tip
tap UI_Tipes/btnClose
frames 5
dump welcome
screenshot welcome
tap UI_Welcome/btn_Zz
frames 5
dump credits
screenshot credits
key Escape
frames 5
expect-state Login
tap UI_Welcome/btnClick
until-state Hero
frames 5
dump greeting
screenshot greeting
tap UI_Tipes/btnClose
frames 5
dump roster
screenshot roster
wheel UI_Heros/txtSwipeHint 2
seconds 1
tap UIItem_Hero[2]/btnClick
frames 5
dump locked
screenshot locked
key Escape
frames 5
tap UI_Away/btn_Q
frames 5
dump help
screenshot help
key Escape
frames 5
wheel UI_Heros/txtSwipeHint -2
seconds 1
tap UIItem_Hero[0]/btnClick
until-state MissionInfo
frames 5
dump mission
screenshot mission
tap UI_MissionInfo/btnStart
until-state Editor
frames 10
dump editor_tip
screenshot editor_tip
tap UI_Tipes/btnClose
frames 5
tap UI_Editor/btnShop
frames 10
dump shop
screenshot shop
tap UIItem_Model[0]/btnClick
frames 10
tap UI_Editor/btnShop
frames 10
tap UIItem_Model[0]/btnClick
frames 10
tap UI_Editor/btnShop
frames 10
tap UIItem_Model[1]/btnClick
frames 10
dump nogold
screenshot nogold
key Escape
frames 5
dump shop_after_tip
key Escape
frames 5
dump editor_after_shop
drag RongLu_xiaomu/jieshou[0] 0 -3
frames 5
dump editor
screenshot editor
tap UI_Editor/btnStart
until-state Running
frames 20
dump banner_start
screenshot banner_start
seconds 24
dump banner_last
screenshot running
until-state Settlement 40
seconds 1
dump settlement
screenshot settlement
tap UI_Settlement/btnToSell
until-state Sell
seconds 1
dump sell
screenshot sell
seconds 5
dump letter
screenshot letter
tap UI_Sell/btnSelled
until-state Hero
frames 20
dump story_grew
screenshot story_grew
seconds 3
tap UIItem_Hero[0]/btnStory
frames 10
dump story
screenshot story
key Escape
frames 5
tap UIItem_Hero[0]/btnClick
until-state MissionInfo
frames 5
tap UI_MissionInfo/btnStart
until-state Editor
frames 10
tap UI_Tipes/btnClose
frames 5
tap UI_Editor/btnClearModels
frames 5
tap UI_Editor/btnStart
until-state Running
until-state Settlement 40
seconds 1
dump fail
screenshot fail
key Escape
until-state Hero
frames 10
dump back
tap UI_Away/btnLanguage
frames 5
dump switched
screenshot switched
quit
)";

// The dumps of the walk, in order, each with the screen or dialog it shows
// (and an object inside it, for the panels that are no screens of their own).
struct Shown {
    // Must match a dump command of kWalk, because Dump() turns it into a file name. A name that
    // was never dumped fails in ExpectShown with "was not taken".
    const char* dump;
    // Name looked up among the dump's "screens". An empty string means there is no screen to
    // check. It must not be a null pointer, since ExpectShown reads its first character.
    const char* screen;
    // Text searched for in the serialized labels, so part of a label path is enough. Empty skips
    // the check, and null is not allowed here either.
    const char* inside;
};
// The walk's last dump, "switched", is not in this table. By then the captions are in the other
// language, so in an English walk ExpectAllEnglish would fail on it. The two language tests check
// it separately.
const Shown kShown[] = {
    {"consent", "", "UICtrl_PP/dialog"},
    {"welcome_tip", "UI_Tipes", ""},
    {"welcome", "UI_Welcome", ""},
    {"credits", "UI_Welcome", "panel_zz"},
    {"greeting", "UI_Tipes", ""},
    {"roster", "UI_Heros", ""},
    {"locked", "UI_Tipes", ""},
    {"help", "UI_Away", "panel_q"},
    {"mission", "UI_MissionInfo", ""},
    {"editor_tip", "UI_Tipes", ""},
    {"shop", "UI_Shop", ""},
    {"nogold", "UI_Tipes", ""},
    {"shop_after_tip", "UI_Shop", ""},
    {"editor_after_shop", "UI_Editor", ""},
    {"editor", "UI_Editor", ""},
    {"banner_start", "UICtlr_BigTipes", ""},
    {"banner_last", "UI_Runing", ""},
    {"settlement", "UI_Settlement", ""},
    {"sell", "UI_Sell", "txtSealed"},
    {"letter", "UI_Sell", "txtContent"},
    {"story_grew", "UICtlr_BigTipes", ""},
    {"story", "UI_HeroStory", "UIItem_HeroStory"},
    {"fail", "UI_Settlement", "panel_Tipes"},
    {"back", "UI_Heros", ""},
};

// A second start on the same save, up to the roster.
const char* kRestart = R"(frames 2
until-state Login 10
seconds 3
dump restart_welcome
tap UI_Welcome/btnClick
until-state Hero
frames 10
dump restart_roster
quit
)";

// Steps through bytes, not characters. That is enough in UTF-8, because continuation bytes lie in
// 0x80..0xBF and can never be taken for the lead bytes tested here. Writing the bound as i + 2 <
// size() keeps strings shorter than three bytes from wrapping an unsigned subtraction, and they
// return false.
bool HasChinese(const std::string& s) {
    // UTF-8 of U+3400..U+9FFF (CJK ideographs) and the CJK punctuation U+3000..U+303F, U+FF00..U+FFEF.
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        // Plain char may be signed, and then 0xE4 would be negative and fail the range comparisons
        // below.
        auto c0 = static_cast<unsigned char>(s[i]);
        auto c1 = static_cast<unsigned char>(s[i + 1]);
        if (c0 >= 0xE3 && c0 <= 0xE9) {
            // Joins the payload bits of a three-byte sequence: 4 from the lead byte and 6 from
            // each of the others. For 中, bytes E4 B8 AD, this is 0x4000 | 0xE00 | 0x2D = 0x4E2D,
            // which is inside the first range.
            unsigned cp =
                ((c0 & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            // The lead byte alone is too coarse. E3 covers U+3000..U+3FFF, which also holds
            // Japanese kana: あ is U+3042, falls between the two ranges and is not counted.
            if ((cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0x3000 && cp <= 0x303F)) return true;
        }
        // Two bytes are enough to decide here. The full-width exclamation mark U+FF01, for
        // example, is EF BC 81.
        if (c0 == 0xEF && (c1 == 0xBC || c1 == 0xBD)) return true;  // full-width signs
    }
    return false;
}

// Finds a table key that reached the screen untranslated. The prefix must start the text or follow
// a character that is no letter or digit: "UI_Title" and "(KEY_12)" match, while "GUI_Title" does
// not because of the G before it.
bool HasRawKey(const std::string& s) {
    // Static, so the pattern is compiled on the first call and not again for each caption.
    static const std::regex key(R"((^|[^A-Za-z0-9])(UI|KEY)_[A-Za-z0-9_]+)");
    return std::regex_search(s, key);
}

// Play() runs the game as a scripted process, and the checks then read the JSON dumps it left in
// Shots(). They use three parts of a dump: "labels" maps an object path to its caption, "screens"
// maps a screen name to whether it is shown, and "state" names the game state. Play() therefore
// has to come before the checks on its dumps.
class LanguageWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder, so no test starts on the save of another one.
        dir = fs::path(engine::Application::persistentDataPath()) /
              ("lang-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A failed run leaves its folder behind. The walk has to begin as a first start with the
        // consent dialog, so nothing of an older save may remain.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        // After a failure the save stays on disk to be looked at. The next SetUp of the same test
        // removes it.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs the game on the test's save with a script and a system language
    // (a LANG value, LANGUAGE left empty); returns the exit code.
    int Play(const std::string& script, const std::string& lang, const std::string& name,
             const std::string& extra = "") {
        rftest::GameScriptRun run{dir, dir / "data", Shots()};
        // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG when they are set. Emptying
        // them keeps the settings of the machine that runs the tests from deciding the game's
        // language.
        run.env = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=" + lang;
        run.extra = extra;
        int rc = run.Play(script, name);
        // Kept for the failure messages, which stream it after Play() has returned. Each run
        // replaces the text of the one before.
        stderrText = run.err;
        return rc;
    }
    // Screenshots are kept beside the other screen pictures of the build, to be looked at.
    fs::path Shots() const {
        // Two Play() calls in one test get the same folder. The second script therefore gives its
        // dumps names of their own, such as restart_roster.
        return fs::path(RINGFORGE_TEST_BINARY_DIR) / "screens" /
               ("lang_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    // An empty text gives an empty object, so callers see missing keys instead of a parse error.
    // Text that is not valid JSON still throws, which fails the test.
    json Dump(const std::string& name) {
        std::string text = Slurp(Shots() / (name + ".json"));
        if (text.empty()) return json::object();
        return json::parse(text);
    }
    // Reads and parses the file anew on each call and returns the captions sorted by path. A dump
    // without labels gives an empty map, over which a checking loop passes without checking
    // anything, so callers have to make sure of the labels separately.
    std::map<std::string, std::string> Labels(const std::string& name) {
        std::map<std::string, std::string> out;
        json d = Dump(name);
        if (d.contains("labels"))
            for (auto& [path, text] : d["labels"].items()) out[path] = text.get<std::string>();
        return out;
    }
    // The text of the one shown label whose path ends in suffix ("" when none).
    std::string Label(const std::string& dump, const std::string& suffix) {
        // When several paths end in the suffix, the first in path order wins, so callers pass
        // enough of the path to single out one label: "UI_Tipes/Panel/txtTitle", not just
        // "txtTitle". The size comparison comes first so that the subtraction below it cannot wrap
        // around.
        for (auto& [path, text] : Labels(dump))
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return text;
        return "";
    }
    void ExpectAllEnglish(const std::string& dump) {
        auto labels = Labels(dump);
        // Without this, a dump that is missing or has no captions would pass, as the loop below
        // would have nothing to test.
        EXPECT_FALSE(labels.empty()) << dump << " has no shown caption";
        for (auto& [path, text] : labels) {
            EXPECT_FALSE(HasChinese(text)) << dump << ": " << path << " = " << text;
            EXPECT_FALSE(HasRawKey(text)) << dump << ": " << path << " = " << text;
        }
    }
    // The dump shows its screen, and the object inside it among its captions.
    void ExpectShown(const Shown& s) {
        // Not const, because the const form of operator[] must not be used with a key that is
        // absent.
        json d = Dump(s.dump);
        // ASSERT leaves only this helper, not the test that called it. The caller's loop goes on,
        // so one missing dump does not hide the results of the others.
        ASSERT_TRUE(d.contains("labels")) << s.dump << " was not taken";
        if (*s.screen) {
            // A screen that the dump does not list counts as not shown.
            EXPECT_TRUE(d["screens"].value(s.screen, false)) << s.dump << " does not show " << s.screen;
        }
        if (*s.inside) {
            // Searches the labels as one JSON text. Slashes are not escaped there, so a path such
            // as UICtrl_PP/dialog is found as written.
            EXPECT_NE(d["labels"].dump().find(s.inside), std::string::npos) << s.dump << ": " << s.inside;
        }
    }
    // For dumps in which Chinese characters are expected and only untranslated keys are wrong. It
    // passes on a dump without labels, so the Chinese walk calls ExpectShown first.
    void ExpectNoRawKey(const std::string& dump) {
        for (auto& [path, text] : Labels(dump))
            EXPECT_FALSE(HasRawKey(text)) << dump << ": " << path << " = " << text;
    }

    fs::path dir;
    std::string stderrText;
};

// The locale C.UTF-8 names no language, and the game is expected to fall back to English for it.
TEST_F(LanguageWalkTest, AnEnglishSystemSeesNoChineseOnAnyScreen) {
    // A walk that broke off leaves later dumps untaken, so a nonzero exit code ends the test here
    // with the game's own error output.
    ASSERT_EQ(Play(kWalk, "C.UTF-8", "walk"), 0) << stderrText;
    for (const Shown& s : kShown) {
        // Adds the dump's name to failures reported from inside the helpers, where the line number
        // alone would not tell which screen was meant.
        SCOPED_TRACE(s.dump);
        ExpectShown(s);
        ExpectAllEnglish(s.dump);
    }
    // A few captions as the English tables write them.
    EXPECT_EQ(Label("consent", "dialog/Panel/txtTitle"), "Privacy policy");
    EXPECT_EQ(Label("greeting", "UI_Tipes/Panel/txtTitle"), "Ring smith");
    EXPECT_EQ(Label("locked", "UI_Tipes/Panel/txtTitle"), "Hero locked");
    EXPECT_EQ(Label("nogold", "UI_Tipes/Panel/txtTitle"), "Not enough gold");
    EXPECT_EQ(Label("banner_start", "bigTipes/txtTitle"), "Smelting starts!");
    EXPECT_EQ(Label("banner_last", "bigTipes/txtTitle"), "Last 5 seconds");
    EXPECT_EQ(Label("fail", "UI_Settlement/Panel/txtTitle"), "Casting failed");
    EXPECT_EQ(Label("sell", "mailBox/txtName"), "A letter from Xiaomu");
    EXPECT_EQ(Label("story_grew", "bigTipes/txtTitle"), "Xiaomu's story collection grew");
    EXPECT_EQ(Label("mission", "txtHeroName"), "Xiaomu");
    // Only the form of the ring's name is checked, not its words. A missing label gives an empty
    // string, which holds no space and so fails as well.
    EXPECT_NE(Label("settlement", "mNewRing/txtName").find(' '), std::string::npos)
        << "an English ring name is two words: " << Label("settlement", "mNewRing/txtName");

    // The language button: every caption Chinese at once, and still after a restart.
    EXPECT_EQ(Label("back", "btnLanguage/Label"), "English");
    // The button shows the name of the language in force: English in "back", taken just before the
    // tap, and Chinese five frames after it.
    EXPECT_EQ(Label("switched", "btnLanguage/Label"), "中文");
    EXPECT_EQ(Label("switched", "UI_Heros/Banner/txtTitle"), "勇者");
    EXPECT_EQ(Label("switched", "UI_Away/btn_Q/Label"), "帮助");
    // Only the hero names are required to hold Chinese characters. The other captions of this dump
    // must merely be free of raw keys.
    for (auto& [path, text] : Labels("switched"))
        if (path.find("UIItem_Hero") != std::string::npos && path.ends_with("txtName")) {
            EXPECT_TRUE(HasChinese(text)) << path << " = " << text;
        }
    ExpectNoRawKey("switched");
    // The restart runs with the same English locale as the walk. Chinese captions can then come
    // only from the choice stored in the save, not from the system.
    ASSERT_EQ(Play(kRestart, "C.UTF-8", "restart"), 0) << stderrText;
    EXPECT_EQ(Label("restart_roster", "btnLanguage/Label"), "中文") << "the choice outlives the restart";
    EXPECT_EQ(Label("restart_roster", "UI_Heros/Banner/txtTitle"), "勇者");
}

// The same walk and the same table of screens as in English, but Chinese is expected here, so the
// loop looks only for raw keys. The exact texts follow in the table below.
TEST_F(LanguageWalkTest, AChineseSystemSeesTheGamesChineseTexts) {
    ASSERT_EQ(Play(kWalk, "zh_CN.UTF-8", "walk"), 0) << stderrText;
    for (const Shown& s : kShown) {
        SCOPED_TRACE(s.dump);
        ExpectShown(s);
        ExpectNoRawKey(s.dump);
    }
    struct Expected {
        // Name of the dump, as in kWalk.
        const char* dump;
        // End of the label's path, matched by Label().
        const char* label;
        // The whole caption. Color tags and line breaks belong to it, as in the ring request,
        // which ends with a newline.
        const char* text;
    };
    // The rows for "back" and "switched" mirror the English walk: the button reads 中文 before the
    // tap and English after it.
    const Expected expected[] = {
        {"consent", "dialog/Panel/txtTitle", "隐私政策"},
        {"consent", "btnOK/Label", "同意"},
        {"welcome_tip", "UI_Tipes/Panel/txtTitle", "聚光灯"},
        {"welcome_tip", "UI_Tipes/Panel/txtContent", "欢迎你参加试玩，希望大家可以在论坛多提意见，我爱你们"},
        {"welcome", "txtTapToStart", "点击任意位置开始"},
        {"credits", "panel_zz/Panel/txtZzTitle", "制作人员"},
        {"greeting", "UI_Tipes/Panel/txtTitle", "铸造师"},
        {"roster", "UI_Heros/Banner/txtTitle", "勇者"},
        {"roster", "UIItem_Hero[0]/txtDesc", "起始要求魔光<color=yellow>>25</color>"},
        {"locked", "UI_Tipes/Panel/txtTitle", "勇者未解锁"},
        {"locked", "UI_Tipes/Panel/txtContent",
         "最高成绩要到达勇者最低要求的85%才能解锁哦\n解锁需要最高成绩<color=yellow>94</color>（你现在是0）"},
        {"help", "panel_q/Panel/txtTitle", "帮助"},
        {"mission", "txtHeroName", "小木"},
        {"mission", "txtRingRequestDesc", "魔光含量> <color=yellow>25</color>\n"},
        {"editor_tip", "UI_Tipes/Panel/txtTitle", "提示"},
        {"editor_tip", "UI_Tipes/Panel/txtContent",
         "刚从剑术学堂毕业的见习剑士。剑还没拔熟练，先想要一枚戒指。"},
        {"shop", "UI_Shop/Panel/txtTitle", "魔块商店"},
        {"nogold", "UI_Tipes/Panel/txtTitle", "金币不够"},
        {"banner_start", "bigTipes/txtTitle", "熔炼开始！"},
        {"banner_last", "bigTipes/txtTitle", "最后5秒"},
        {"banner_last", "txtTitle_FengMo", "<color=grey>封魔(无)</color>"},
        {"settlement", "UI_Settlement/Panel/txtTitle", "铸造成功"},
        {"sell", "mailBox/txtName", "小木来信"},
        {"sell", "txtSubtitle", "寄给铸戒师的一封信"},
        {"sell", "txtSealed", "信件拆封中……"},
        {"story_grew", "bigTipes/txtTitle", "小木的故事收藏增加了"},
        {"story", "UI_HeroStory/Panel/txtTitle[0]", "勇者的故事"},
        {"fail", "UI_Settlement/Panel/txtTitle", "铸造失败"},
        {"back", "btnLanguage/Label", "中文"},
        {"switched", "btnLanguage/Label", "English"},
        {"switched", "UI_Heros/Banner/txtTitle", "Heroes"},
    };
    for (const Expected& e : expected) EXPECT_EQ(Label(e.dump, e.label), e.text) << e.dump << ": " << e.label;
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    // What follows the opening bracket is left open.
    EXPECT_EQ(Label("settlement", "txtTitle_Normal").rfind("普通(", 0), 0u)
        << Label("settlement", "txtTitle_Normal");
    EXPECT_EQ(Label("settlement", "mNewRing/txtName").find(' '), std::string::npos);
    EXPECT_NE(Label("settlement", "txtNewRingDesc").find("特殊能力"), std::string::npos);
    // The switch led away from Chinese this time, so every caption of the last dump must now be
    // English.
    ExpectAllEnglish("switched");
}

// Plays the whole walk again, because each test has its own save and pictures. The walk presses
// Escape twice over the shop and takes a dump after each press, so closing two layers at once
// would show.
TEST_F(LanguageWalkTest, EscapeClosesTheDialogOnTopThenGoesBack) {
    ASSERT_EQ(Play(kWalk, "C.UTF-8", "walk"), 0) << stderrText;
    // The tip over the shop went first, the shop next, and the editor stayed.
    EXPECT_FALSE(Dump("shop_after_tip")["screens"]["UI_Tipes"].get<bool>());
    // A screen missing from the dump would read as null here, and get<bool>() throws on null, so
    // the test fails rather than taking it for a closed screen.
    EXPECT_TRUE(Dump("shop_after_tip")["screens"]["UI_Shop"].get<bool>());
    EXPECT_FALSE(Dump("editor_after_shop")["screens"]["UI_Shop"].get<bool>());
    EXPECT_EQ(Dump("editor_after_shop")["state"], "Editor");
    // The failed run's settlement went back to the roster by its back button.
    EXPECT_EQ(Dump("back")["state"], "Hero");
    // The credits are a panel within the welcome screen, so opening them leaves the state at
    // Login.
    EXPECT_EQ(Dump("credits")["state"], "Login");
    EXPECT_EQ(Dump("greeting")["state"], "Hero") << "the credits closed, the welcome tap went through";
}

TEST_F(LanguageWalkTest, TheDevelopmentShortcutsSwitchEveryCaption) {
    // Stays on the roster for all three dumps, so the language is the only thing the two keys
    // change between them.
    const char* script = R"(frames 10
tap UICtrl_PP/btnOK
until-state Login 10
seconds 3
tap UI_Tipes/btnClose
frames 5
tap UI_Welcome/btnClick
until-state Hero
frames 5
tap UI_Tipes/btnClose
frames 5
dump chinese
key E
frames 5
dump english
key C
frames 5
dump again
quit
)";
    // The --dev option is passed only by this test; the other walks use the language button. The
    // start is Chinese, so the key E has something to change.
    ASSERT_EQ(Play(script, "zh_CN.UTF-8", "dev", "--dev"), 0) << stderrText;
    EXPECT_EQ(Label("chinese", "UI_Heros/Banner/txtTitle"), "勇者");
    ExpectAllEnglish("english");
    EXPECT_EQ(Label("english", "UI_Heros/Banner/txtTitle"), "Heroes");
    EXPECT_EQ(Label("again", "UI_Heros/Banner/txtTitle"), "勇者");
    // Compares the whole maps, paths and texts. A caption left in English, or a label that came or
    // went with the switch, would make them differ.
    EXPECT_EQ(Labels("again"), Labels("chinese")) << "back to Chinese, every caption as it was";
}

// The first run creates a valid save, the test then changes one record in it, and the second run
// has to stop on the loading screen with an English message.
TEST_F(LanguageWalkTest, TheLoadingErrorSpeaksEnglishToo) {
    ASSERT_EQ(
        Play("frames 10\ntap UICtrl_PP/btnOK\nuntil-state Login 10\nseconds 3\nquit\n", "C.UTF-8", "first"),
        0)
        << stderrText;
    // Opens the database of the save in the test's own process. The first game has ended by now,
    // as Play() has returned its exit code.
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
    // Builds the key with the game's own function, so the test follows the naming of the stored
    // records.
    std::string key = rf::PlayerDB::DataKey("PlayerData", "GameSave");
    // Parsing an empty text throws, so a first run that stored no such record fails here and not
    // later.
    json rec = json::parse(engine::PlayerPrefs::GetString(key));
    // Changes only this entry of the bag, so the rest of the record stays as the game wrote it.
    rec["bag"]["1"] = 9999;
    engine::PlayerPrefs::SetString(key, rec.dump());
    // Saved and closed before the second start, since that is another process and reads the record
    // from the file.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    ASSERT_EQ(Play("frames 1\ndump early\nframes 1\nuntil-state Login 10\nseconds 3\ndump stuck\n"
                   "screenshot stuck\nquit\n",
                   "C.UTF-8", "second"),
              0)
        << stderrText;
    // Before the tables are in, the loading screen already speaks the system's language.
    ASSERT_TRUE(Dump("early")["screens"]["UI_Loading"].get<bool>());
    EXPECT_EQ(Label("early", "txtLoading"), "Loading...");
    json stuck = Dump("stuck");
    // The loading screen must still be up at the end of the script, long after a normal start has
    // moved on to Login.
    ASSERT_TRUE(stuck["screens"]["UI_Loading"].get<bool>());
    ExpectAllEnglish("stuck");
    // The message has to name PlayerDB, which shows that the changed record is what stopped the
    // start.
    EXPECT_NE(stuck["labels"].dump().find("PlayerDB"), std::string::npos) << "the error is shown";
}

}  // namespace
