// The player's language choice (kept for the next start, stronger than the
// region rule), the development shortcuts, and the lookups the screens make
// for code texts, content texts and texts shown before a switch.
#include "LocalizationFixture.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/localization/Tr.h"

namespace loctest {
namespace {

using rf::Lang;

// Adds a preferences database and a small text table to the localization fixture. The table has
// UI_ rows for texts named in code and KEY_ rows for content texts, since the lookups treat the
// two differently.
class LanguageChoiceTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open((root / "prefs.sqlite").string()));
        // "\\n" puts a backslash and an n into the file, not a line break; the story lookups below
        // depend on that.
        Write("Language/Main.csv", Crlf({
                                       "key,note,Chinese,English",
                                       "UI_Start,,开始,Start",
                                       "UI_Close,,关闭,Close",
                                       "UI_Greet,,你好{0},Hello {0}",
                                       "KEY_HeroName_a,,小木,Xiaomu",
                                       "KEY_Story_a,,第一行\\n第二行,first\\nsecond",
                                   }));
        WriteList({"Language/Main.csv"});
    }
    void TearDown() override {
        // Stored choices are removed while the preferences are still open, so none is left for
        // another test.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        engine::Input::Reset();
        LocalizationTest::TearDown();
    }
    // A new start of the game: a fresh manager over the same preferences.
    void Restart() {
        loadedCalls = 0;
        // The old manager is switched off while the fixture still has a pointer to it, so it does
        // not keep running beside the new one.
        mgr->gameObject()->SetActive(false);
        mgr = nullptr;
        ASSERT_TRUE(InitAndLoad());
    }
};

TEST_F(LanguageChoiceTest, AChoiceSwitchesAtOnceAndOutlivesARestart) {
    ASSERT_TRUE(InitAndLoad());
    EXPECT_EQ(mgr->CurrLanguage, Lang::Chinese) << "the system's language without a choice";
    // Whatever was heard during loading is dropped, so an entry found later comes from this
    // choice.
    listener.heard.clear();
    mgr->ChooseLanguage(Lang::English);
    EXPECT_EQ(mgr->CurrLanguage, Lang::English);
    EXPECT_EQ(mgr->GetValue("UI_Start", "?"), "Start");
    // The language and the texts change at once, but the listener is checked only after a frame
    // has run.
    h->Frame();
    ASSERT_FALSE(listener.heard.empty()) << "the switch is announced";
    EXPECT_EQ(listener.heard.back(), Lang::English);
    EXPECT_EQ(engine::PlayerPrefs::GetString(rf::LocalizationManager::ChoiceKey), "English");

    Restart();
    EXPECT_EQ(mgr->CurrLanguage, Lang::English) << "the choice wins over the system's Chinese";
    EXPECT_EQ(mgr->GetValue("UI_Start", "?"), "Start");
    // Chinese is also the system's language, so this second restart shows that the stored English
    // was replaced; had it stayed, the game would come up in English.
    mgr->ChooseLanguage(Lang::Chinese);
    Restart();
    EXPECT_EQ(mgr->CurrLanguage, Lang::Chinese);
}

TEST_F(LanguageChoiceTest, AChoiceHoldsOnADeviceWhoseRegionAlwaysGivesChinese) {
    // With region CN a plain SetLanguage(English) still ends in Chinese. Only a choice gets past
    // the region rule, and it must hold when SetLanguage is later called without an argument.
    host->answers = {{"getRegion", "CN"}};
    ASSERT_TRUE(InitAndLoad());
    mgr->SetLanguage(Lang::English);
    EXPECT_EQ(mgr->CurrLanguage, Lang::Chinese) << "without a choice the region decides";
    mgr->ChooseLanguage(Lang::English);
    EXPECT_EQ(mgr->CurrLanguage, Lang::English);
    mgr->SetLanguage();  // a screen that opens announces the language again
    EXPECT_EQ(mgr->CurrLanguage, Lang::English);
}

TEST_F(LanguageChoiceTest, ABadOrUnsupportedChoiceIsIgnored) {
    // The stored name matches no language, so the start logs it and uses the system's language.
    // The bad text itself stays in the preferences.
    engine::PlayerPrefs::SetString(rf::LocalizationManager::ChoiceKey, "Klingon");
    rftest::LogCapture log;
    ASSERT_TRUE(InitAndLoad());
    EXPECT_EQ(mgr->CurrLanguage, Lang::Chinese);
    EXPECT_TRUE(log.Contains("Klingon"));
    // The table has no French column. The refused choice must change neither the language nor the
    // stored key, which is why "Klingon" is still there below.
    mgr->ChooseLanguage(Lang::French);
    EXPECT_EQ(mgr->CurrLanguage, Lang::Chinese);
    EXPECT_EQ(engine::PlayerPrefs::GetString(rf::LocalizationManager::ChoiceKey), "Klingon")
        << "nothing stored";
}

TEST_F(LanguageChoiceTest, TheShortcutsSwitchOnlyInTheEditor) {
    struct Case {
        engine::RuntimePlatform platform;
        bool switches;
    };
    for (Case c : {Case{engine::RuntimePlatform::LinuxPlayer, false},
                   Case{engine::RuntimePlatform::LinuxEditor, true}}) {
        // The platform is set before the manager is made, so each round starts a manager under its
        // own platform.
        engine::Application::SetPlatform(c.platform);
        loadedCalls = 0;
        mgr = nullptr;
        ASSERT_TRUE(InitAndLoad());
        mgr->CurrLanguage = Lang::Chinese;
        engine::Input::InjectKeyDown("E");
        // The press and the release each get a frame, so the key is up again before the next one
        // is tried.
        h->Frame();
        engine::Input::InjectKeyUp("E");
        h->Frame();
        EXPECT_EQ(mgr->CurrLanguage, c.switches ? Lang::English : Lang::Chinese);
        engine::Input::InjectKeyDown("C");
        h->Frame();
        engine::Input::InjectKeyUp("C");
        h->Frame();
        // This holds in both rounds for different reasons: in the editor C switches back from
        // English, and in the player E never changed anything.
        EXPECT_EQ(mgr->CurrLanguage, Lang::Chinese);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(rf::LocalizationManager::ChoiceKey))
            << "a shortcut is for trying, not a choice to keep";
        // Otherwise this round's manager could still react to the keys of the next round.
        mgr->gameObject()->SetActive(false);
    }
    // The last round leaves the editor platform set, and the setting is shared by the whole
    // process.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

TEST_F(LanguageChoiceTest, CodeTextsContentTextsAndShownTextsFollowTheLanguage) {
    EXPECT_EQ(rf::Tr("UI_Start", "开始"), "开始") << "no manager: the Chinese of the code";
    ASSERT_TRUE(InitAndLoad());
    mgr->SetLanguage(Lang::English);
    EXPECT_EQ(rf::Tr("UI_Start", "开始"), "Start");
    EXPECT_EQ(rf::Tr("UI_Missing", "缺"), "缺") << "a key the tables lack gives the Chinese";
    EXPECT_EQ(rf::Tr("UI_Greet", "你好{0}", {"Aqing"}), "Hello Aqing");
    // Content as the configuration holds it: put in place in Chinese at boot,
    // or still a key when the configuration was read without the tables.
    EXPECT_EQ(rf::TrContent("小木"), "Xiaomu");
    // A text that is already in the current language comes back unchanged.
    EXPECT_EQ(rf::TrContent("Xiaomu"), "Xiaomu");
    EXPECT_EQ(rf::TrContent("KEY_HeroName_a"), "Xiaomu");
    EXPECT_EQ(rf::TrContent("第一行\\n第二行"), "first\\nsecond") << "kept as the configuration writes it";
    EXPECT_EQ(rf::TrContent("无人知晓"), "无人知晓");
    EXPECT_EQ(rf::TrContent("关闭"), "关闭") << "only content texts are looked up by their text";
    // A tip shown before a switch.
    EXPECT_EQ(rf::LocalizationManager::Retranslate("关闭"), "Close");
    // The shown text has a real line break where the table has a backslash and an n. The lookup
    // must match the two, and the result has a real break as well.
    EXPECT_EQ(rf::LocalizationManager::Retranslate("第一行\n第二行"), "first\nsecond");
    mgr->SetLanguage(Lang::Chinese);
    // The lookup also works from English: "Close" finds its row and gives the Chinese text once
    // the language is Chinese.
    EXPECT_EQ(rf::LocalizationManager::Retranslate("Close"), "关闭");
    EXPECT_EQ(rf::TrContent("Xiaomu"), "小木");
}

}  // namespace
}  // namespace loctest
