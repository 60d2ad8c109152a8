// The sale screen: one chapter per opening, the letter's text, the reward
// range by hero level, the header, the cover, and what confirming does.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "DialogsSupport.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"
#include "game/presentation/HideOnSeconds.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_MailBox.h"
#include "game/screens/UICtrl_Sell.h"
#include "game/services/HeroService.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"

namespace {

using rf::UICtrl_Sell;

// Holds the built screen and a bus recorder for the tests below. Both pointers stay null until
// Build has run, and sell() looks the component up afresh on each call, so the helpers work only
// after set-up.
class SellTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override {
        screen = rf::BuildUI_Sell(canvas);
        recorder = canvas->scene()->CreateObject("Recorder")->AddComponent<dialogstest::BusRecorder>();
    }
    UICtrl_Sell* sell() { return screen->GetComponent<UICtrl_Sell>(); }
    engine::GameObject* Widget(const char* name) { return screen->FindDescendant(name); }
    // Closes before opening, so that each call is a new opening even while a letter is still
    // showing; the chapter count depends on that. The id goes into the address unescaped, so pass
    // plain ids only.
    void Open(const std::string& heroId) {
        Exec("UI://UI_Sell/Close");
        Exec("UI://UI_Sell/Open?heroId=" + heroId);
    }
    // Reads the chapter index saved for one hero. A hero without an entry gives -1, which keeps
    // "never opened" apart from index 0, the first chapter.
    int32_t Unlocked(const std::string& heroId) {
        auto saved = rf::PlayerData::curr->TryGet<std::map<std::string, int32_t>>("heroStoryUnlock", {});
        auto it = saved.find(heroId);
        return it == saved.end() ? -1 : it->second;
    }

    engine::GameObject* screen = nullptr;
    dialogstest::BusRecorder* recorder = nullptr;
};

TEST(SellLetterText, ChapterTextIsTrimmedIndentedAndBrokenAtBackslashN) {
    const std::string six = "      ";
    struct Case {
        std::string talk, shown;
    };
    // In these literals a doubled backslash is one backslash character in the text. So "\\n" is
    // the two-character line mark, while the single "\n" in the third case is a real newline and
    // is trimmed away with the other white space. Two marks in a row leave a middle line that
    // holds only the indent.
    const Case cases[] = {
        {"剑要拿稳。", six + "剑要拿稳。"},
        {"第一行\\n第二行", six + "第一行\n" + six + "第二行"},
        {"  \t 前后有空白 \n", six + "前后有空白"},
        {"a\\n\\nb", six + "a\n" + six + "\n" + six + "b"},
        {"反斜杠\\t不是换行", six + "反斜杠\\t不是换行"},
        {"结尾的反斜杠\\", six + "结尾的反斜杠\\"},
        {"", six},
    };
    for (const Case& c : cases) EXPECT_EQ(UICtrl_Sell::LetterText(c.talk), c.shown) << c.talk;
}

TEST(SellReward, ReviewGoldPlusADrawBelowTheHeroLevel) {
    struct Case {
        int32_t lv, min, max;
    };
    // ReviewGold is 1; the draw is from [1, lv), 1 for an empty range.
    const Case cases[] = {{0, 2, 2}, {1, 2, 2}, {2, 2, 2}, {3, 2, 3}, {5, 2, 5}, {10, 2, 10}};
    // For level 5 the draw gives 1 to 4, and the fixed 1 on top makes 2 to 5. Levels 0, 1 and 2
    // all end at exactly 2.
    for (const Case& c : cases) {
        engine::Random::InitState(1234);
        std::set<int32_t> seen;
        // The widest case has nine amounts, so 400 draws leave practically no chance of missing
        // one; the fixed seed makes the outcome repeatable as well.
        for (int i = 0; i < 400; ++i) seen.insert(UICtrl_Sell::DrawReward(c.lv));
        EXPECT_EQ(*seen.begin(), c.min) << "lv " << c.lv;
        EXPECT_EQ(*seen.rbegin(), c.max) << "lv " << c.lv;
        // With both ends known, the count rules out gaps: level 10 needs 10 - 2 + 1 = 9 different
        // amounts.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min + 1))
            << "every amount in range comes up, lv " << c.lv;
    }
    // The same seed gives the same rewards.
    auto draws = [] {
        // Seeding inside the lambda starts both calls from the same state. Seeded outside, the
        // second call would carry on the sequence and give other amounts.
        engine::Random::InitState(99);
        std::vector<int32_t> v;
        for (int i = 0; i < 20; ++i) v.push_back(UICtrl_Sell::DrawReward(7));
        return v;
    };
    EXPECT_EQ(draws(), draws());
}

TEST_F(SellTest, EachOpeningUnlocksTheNextChapterAndShowsIt) {
    const auto chapters = rf::HeroService::Instance->GetStoryData("xiaomu");
    // The list below relies on three chapters: openings 0 to 2 show them, and openings 3 and 4
    // show the blank letter.
    ASSERT_EQ(chapters.size(), 3u);
    std::vector<std::string> expected;
    for (const auto& c : chapters) expected.push_back(UICtrl_Sell::LetterText(c.talk));
    // Added twice to show that the blank letter repeats once the chapters have run out.
    expected.push_back(UICtrl_Sell::LetterText(rf::HeroService::kBlankLetter));
    expected.push_back(UICtrl_Sell::LetterText(rf::HeroService::kBlankLetter));

    for (size_t i = 0; i < expected.size(); ++i) {
        Open("xiaomu");
        EXPECT_EQ(sell()->heroId, "xiaomu");
        EXPECT_EQ(sell()->txtContent->text(), expected[i]) << "opening " << i;
        // The chapter is saved as soon as the letter opens, before any confirmation.
        EXPECT_EQ(Unlocked("xiaomu"), static_cast<int32_t>(i)) << "opening " << i;
    }
    // Opening one hero's letters leaves the entry of another hero alone.
    EXPECT_EQ(Unlocked("aqing"), -1);
}

TEST_F(SellTest, ARealChapterShowsOneIndentedLinePerBackslashN) {
    Open("xiaomu");
    const std::string& text = sell()->txtContent->text();
    // Chapter one of the table has two line marks: three lines, each indented.
    size_t lines = 0;
    // The first pass stands at 0, the start of the text; later passes stand on a newline, so the
    // line begins one character further on. With two newlines the loop visits 0, the first and the
    // second newline, and counts three lines.
    for (size_t at = 0; at != std::string::npos; at = text.find('\n', at + 1)) {
        EXPECT_EQ(text.compare(at == 0 ? 0 : at + 1, 6, "      "), 0) << text;
        ++lines;
    }
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(text.find("\\n"), std::string::npos);
}

TEST_F(SellTest, RewardShownFollowsTheHeroLevel) {
    struct Case {
        const char* hero;
        int32_t min, max;
    };
    // The bounds follow the draw rule: an upper bound of 5 belongs to level 5, and one of 10 to
    // level 10. Six openings need not reach both ends, so only the limits are checked here.
    const Case cases[] = {{"xiaomu", 2, 2}, {"aqing", 2, 2}, {"tiechui", 2, 5}, {"lvren", 2, 10}};
    engine::Random::InitState(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) {
            Open(c.hero);
            const int32_t g = sell()->gold;
            EXPECT_GE(g, c.min) << c.hero;
            EXPECT_LE(g, c.max) << c.hero;
            // The label is compared with the amount the screen holds, so the player is shown the
            // same sum that a confirmation pays.
            EXPECT_EQ(sell()->txtCountGold->text(), "+" + std::to_string(g)) << c.hero;
        }
    }
}

TEST_F(SellTest, HeaderShowsTheHeroFaceAndSenderLine) {
    Open("tiechui");
    rf::UICtrl_MailBox* box = sell()->mailBox;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShow());
    EXPECT_EQ(box->heroId, "tiechui");
    EXPECT_EQ(box->txtName->text(), "铁锤来信");
    ASSERT_NE(box->imgHero->sprite(), nullptr);
    EXPECT_EQ(box->imgHero->sprite()->name, "tiechui");
    EXPECT_TRUE(box->imgHero->enabled());
    // The widget found by name must be the object that carries the header component, not a second
    // one beside it.
    EXPECT_EQ(Widget("mailBox"), box->gameObject());
}

TEST_F(SellTest, TheCoverShowsAtOpeningAndFadesAwayAfterItsDelay) {
    Open("xiaomu");
    engine::GameObject* cover = sell()->Bg->gameObject();
    // Fetched once and read again after the cover has been hidden and shown, so the last check is
    // about the same group having its alpha put back.
    auto* group = cover->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(170);  // about 2.8 s: still closed
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // 260 frames in all are about 4.3 s at 60 frames a second, a little past the 4 s that wait and
    // fade take together.
    Frames(90);  // 3 s wait plus 1 s fade are over
    EXPECT_FALSE(cover->activeSelf());
    // The next letter is covered again.
    Open("xiaomu");
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(SellTest, ConfirmingPaysSavesAnnouncesAndReturnsToTheHeroes) {
    // Stands in for the game flow, with Sell leading to Hero on the Selled event. Its target notes
    // how often, by which event and with which parameters it was entered.
    dialogstest::FlowStandIn flow(scene(), rf::FsmEnumStatus::Sell, rf::FsmEvt::Selled,
                                  rf::FsmEnumStatus::Hero);
    // Starting from 3 shows that the reward is added to the gold already owned and does not
    // replace it.
    rf::PlayerData::curr->AddItem(rf::ItemID::Gold, 3);
    Open("tiechui");
    // The amount is drawn at opening, so it is read before the tap and serves as the expected
    // payment for the rest of the test.
    const int32_t reward = sell()->gold;

    Tap(Widget("btnSelled"));
    Frames(2);
    EXPECT_EQ(rf::PlayerData::curr->GetItem(rf::ItemID::Gold), 3 + reward);
    EXPECT_EQ(recorder->Texts(rf::Evts::BigTipes), std::vector<std::string>{"铁锤的故事收藏增加了"});
    EXPECT_EQ(flow.mgr->GetCurrStatus(), rf::FsmEnumStatus::Hero);
    EXPECT_EQ(flow.target->entered, 1);
    EXPECT_EQ(flow.target->lastEvt, rf::FsmEvt::Selled);
    ASSERT_NE(flow.target->lastParams, nullptr);
    EXPECT_TRUE(flow.target->lastParams->empty());

    // A second hit before the screen closes pays nothing more.
    Tap(Widget("btnSelled"));
    Frames(2);
    EXPECT_EQ(rf::PlayerData::curr->GetItem(rf::ItemID::Gold), 3 + reward);
    EXPECT_EQ(recorder->Texts(rf::Evts::BigTipes).size(), 1u);

    // The gold is in the store, not only in memory.
    rf::PlayerData::Load("Editor");
    EXPECT_EQ(rf::PlayerData::curr->GetItem(rf::ItemID::Gold), 3 + reward);
}

TEST_F(SellTest, AnUnknownHeroIsLoggedAndUnlocksNothing) {
    // Set up before the opening, because the message is logged while the address is being handled.
    rftest::LogCapture log;
    Open("nobody");
    EXPECT_TRUE(log.Contains("UICtrl_Sell: no hero nobody"));
    EXPECT_EQ(Unlocked("nobody"), -1);
}

class SellEnglishTest : public SellTest {
protected:
    void SetUp() override {
        // Must be set before the base set-up, since that is where the screen gets built.
        language = rf::Lang::English;
        SellTest::SetUp();
    }
};

TEST_F(SellEnglishTest, ScreenshotsOfTheCoverTheLetterAndTheBlankLetter) {
    engine::Random::InitState(3);
    Open("baiye");
    ASSERT_FALSE(Screenshot("sell_cover_en").empty());
    // Long enough for the 3 s wait and the 1 s fade, so the picture shows the letter without its
    // cover.
    Frames(260);
    ASSERT_FALSE(Screenshot("sell_letter_en").empty());
    EXPECT_EQ(sell()->mailBox->txtName->text(), "A letter from Baiye");
    // Three more openings use up the chapters; the last of them shows the blank letter.
    Open("baiye");
    Open("baiye");
    Open("baiye");
    Frames(260);
    ASSERT_FALSE(Screenshot("sell_blank_letter_en").empty());
    EXPECT_EQ(sell()->txtContent->text().find("The letter seems to be blank") != std::string::npos, true)
        << sell()->txtContent->text();
}

TEST_F(SellTest, Screenshot) {
    // A fixed seed keeps the reward in the pictures the same from run to run.
    engine::Random::InitState(3);
    Open("xiaomu");
    ASSERT_FALSE(Screenshot("sell_cover").empty());
    Frames(260);
    ASSERT_FALSE(Screenshot("sell_letter").empty());
    // Openings two and three show the remaining chapters of this hero, and the fourth is the blank
    // letter.
    Open("xiaomu");
    Open("xiaomu");
    Open("xiaomu");
    Frames(260);
    ASSERT_FALSE(Screenshot("sell_blank_letter").empty());
}

}  // namespace
