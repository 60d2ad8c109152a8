// The label that follows the current language.
#include <functional>

#include "LocalizationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "framework/localization/LocalizationText.h"
#include "framework/localization/TextTemplate.h"

namespace loctest {
namespace {

using rf::Lang;
using rf::LocalizationText;

class LocalizationTextTest : public LocalizationTest {
protected:
    // Three fonts the tests compare by pointer. english is mapped to English, yet it also serves
    // as a marker: a label that was given it and still has it was not touched by the font rule.
    std::shared_ptr<engine::Font> latin = engine::Font::Get("DejaVu Sans");
    std::shared_ptr<engine::Font> chinese = engine::Font::Get("");
    std::shared_ptr<engine::Font> english = engine::Font::Get("DejaVu Serif");

    void SetUp() override {
        LocalizationTest::SetUp();
        Write("Language/Main.csv", Crlf({
                                       "key,note,Chinese,English",
                                       "UI_Start,,开始,Start",
                                       "UI_Score,,得分{0}/{1},Score {0} of {1}",
                                       "UI_Dash,,甲-乙,A-B",
                                   }));
        WriteList({"Language/Main.csv"});
        ASSERT_TRUE(InitAndLoad());
        // Set once the tables are in and before any label exists, so the first refresh of a label
        // already finds its fonts.
        mgr->DefaultFont = latin;
        mgr->lang2FontMap = {{Lang::Chinese, chinese}, {Lang::English, english}};
    }

    // Two components of one object, which the scene owns. Both pointers are dead after the object
    // is destroyed.
    struct Label {
        engine::RichText* text;
        LocalizationText* loc;
    };
    // A label with a starting text under a localizer, both set up before they wake.
    Label MakeLabel(const std::string& key, const std::string& start, bool withTemplate = false,
                    const std::function<void(LocalizationText&)>& setUp = nullptr) {
        // Waking waits for the end of this scope, which comes on return. The key, the template and
        // the changes made by setUp are therefore in place when the localizer first reads them.
        engine::Scene::BuildScope scope(h->scene());
        auto* go = h->scene().CreateObject("Label_" + key);
        auto* text = go->AddComponent<engine::RichText>();
        text->SetText(start);
        if (withTemplate) go->AddComponent<rf::TextTemplate>()->templateTxt = start;
        // Added after the text and the template it works on, and before setUp runs, since setUp
        // receives it.
        auto* loc = go->AddComponent<LocalizationText>();
        loc->key = key;
        if (setUp) setUp(*loc);
        return {text, loc};
    }
};

TEST_F(LocalizationTextTest, ALabelFollowsALanguageSwitchAtOnce) {
    // The blanks around the starting text show that the label takes the table's text and does not
    // just keep its own.
    Label l = MakeLabel("UI_Start", "  开始 ");
    h->Frame();
    EXPECT_EQ(l.text->text(), "开始");
    EXPECT_EQ(l.text->font(), chinese);
    mgr->SetLanguage(Lang::English);
    h->Frame();  // the announcement reaches the label in the frame it is sent
    EXPECT_EQ(l.text->text(), "Start");
    // The font mapped to English is not used here: the content check comes first, and "Start"
    // passes it.
    EXPECT_EQ(l.text->font(), latin) << "an all-Latin text takes the default font";
    mgr->SetLanguage(Lang::Chinese);
    h->Frame();
    EXPECT_EQ(l.text->text(), "开始");
}

TEST_F(LocalizationTextTest, NumbersAndCodeWrittenTextsKeepTextAndFont) {
    // The key exists in the table, so a label that was translated by mistake would show 开始. The
    // first three texts count as numbers; the last is marked by its leading dollar sign.
    for (const char* start : {"12:30", "-42", "3.5", "$gold"}) {
        SCOPED_TRACE(start);
        Label l = MakeLabel("UI_Start", start);
        l.text->SetFont(english);
        h->Frame();
        EXPECT_EQ(l.text->text(), start);
        EXPECT_EQ(l.text->font(), english);
    }
}

TEST_F(LocalizationTextTest, AMissingKeyKeepsTheTrimmedTextAndSwitchedOffKeepsItAsIs) {
    Label missing = MakeLabel("UI_Nothing", "  原文  ");
    // The key is in the table, so the untouched text comes from isUse and not from a failed
    // lookup.
    Label off = MakeLabel("UI_Start", "原来的", false, [](LocalizationText& l) { l.isUse = false; });
    h->Frame();
    EXPECT_EQ(missing.text->text(), "原文");
    EXPECT_EQ(off.text->text(), "原来的");
    EXPECT_EQ(off.text->font(), chinese) << "the font rule still runs";
}

TEST_F(LocalizationTextTest, TheFontFollowsTheTextsContent) {
    // defaultFont is true where the text holds nothing but characters of the all-English set. The
    // hyphen in "A-B" and the underscore in "snake_case" are outside it, so those two take the
    // font of the language although they look Latin.
    struct {
        const char* text;
        bool defaultFont;
    } cases[] = {
        {"Start 2", true}, {"开始", false}, {"A-B", false}, {"Hi, you!", true}, {"snake_case", false}};
    auto* go = h->scene().CreateObject("Plain");
    auto* label = go->AddComponent<engine::RichText>();
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        // The second argument forces the font of the current language and skips the look at the
        // content, which is why "Start 2" gets the default font here and the Chinese one two lines
        // further down.
        LocalizationText::SetFont(label, false, nullptr);
        EXPECT_EQ(label->font(), c.defaultFont ? latin : chinese);
        LocalizationText::SetFont(label, true, nullptr);
        EXPECT_EQ(label->font(), chinese) << "forced";
    }
    // Without a row for the language, even the forced call ends at the default font.
    mgr->lang2FontMap.clear();
    EXPECT_EQ(mgr->GetFont4Lang(), latin) << "no row: the default font";
    label->SetText("开始");
    LocalizationText::SetFont(label, true, nullptr);
    EXPECT_EQ(label->font(), latin);
}

TEST_F(LocalizationTextTest, AutoBestFitSizesFrom16UpToTheLabelsOwnSize) {
    // Auto size is off on this label, so the range is made up: 16 at the bottom and its own size,
    // 36, at the top. The next label brings its own range of 20 to 50, which must survive.
    Label plain = MakeLabel("UI_Start", "开始", false, [](LocalizationText& l) {
        l.gameObject()->GetComponent<engine::RichText>()->SetFontSize(36);
    });
    Label sized = MakeLabel("UI_Start", "开始", false, [](LocalizationText& l) {
        auto* t = l.gameObject()->GetComponent<engine::RichText>();
        t->SetAutoSize(true);
        t->SetAutoSizeRange(20, 50);
    });
    Label off = MakeLabel("UI_Start", "开始", false, [](LocalizationText& l) { l.autoBestFit = false; });
    h->Frame();
    EXPECT_TRUE(plain.text->autoSize());
    EXPECT_EQ(plain.text->fontSizeMin(), 16);
    EXPECT_EQ(plain.text->fontSizeMax(), 36);
    EXPECT_EQ(sized.text->fontSizeMin(), 20);
    EXPECT_EQ(sized.text->fontSizeMax(), 50);
    EXPECT_FALSE(off.text->autoSize());
}

TEST_F(LocalizationTextTest, WithATemplateTheKeysTextBecomesTheTemplate) {
    Label l = MakeLabel("UI_Score", "{0}/{1}", true);
    auto* tmpl = l.text->gameObject()->GetComponent<rf::TextTemplate>();
    h->Frame();
    EXPECT_EQ(tmpl->templateTxt, "得分{0}/{1}");
    // The template keeps these arguments. After the switch the new template "Score {0} of {1}" is
    // filled with the same 3 and 5, without a second call from here.
    tmpl->SetText(std::vector<std::string>{"3", "5"});
    EXPECT_EQ(l.text->text(), "得分3/5");
    mgr->SetLanguage(Lang::English);
    h->Frame();
    EXPECT_EQ(l.text->text(), "Score 3 of 5") << "the kept arguments in the new template";
}

TEST_F(LocalizationTextTest, WithoutAManagerNothingChanges) {
    // mgr points to a destroyed object from here on and must not be used again in this test. The
    // frame lets the removal finish before Instance is checked.
    h->scene().Destroy(mgr->gameObject());
    h->Frame();
    ASSERT_EQ(rf::LocalizationManager::Instance(), nullptr);
    // The key would be found if a manager were there, so the unchanged text shows that the label
    // copes without one.
    Label l = MakeLabel("UI_Start", "原文");
    l.text->SetFont(english);
    h->Frame();
    EXPECT_EQ(l.text->text(), "原文");
    EXPECT_EQ(l.text->font(), english);
}

TEST_F(LocalizationTextTest, EnablingRefreshesAndADestroyedLabelLeavesTheBus) {
    Label l = MakeLabel("UI_Start", "开始");
    h->Frame();
    l.text->SetText("乱写");
    l.text->gameObject()->SetActive(false);
    // No frame runs between this and the check, so the refresh has to happen inside the call that
    // enables the object.
    l.text->gameObject()->SetActive(true);
    EXPECT_EQ(l.text->text(), "开始");
    h->scene().Destroy(l.text->gameObject());
    h->Frame();
    // The fixture's own listener stays on this topic, so the list is not expected to be empty,
    // just free of localizers.
    for (auto* handle : *bus->Listeners(rf::EventBus::GlobalTopic))
        EXPECT_EQ(dynamic_cast<LocalizationText*>(handle), nullptr);
    mgr->SetLanguage(Lang::Chinese);
    h->Frame();  // nothing left to deliver to
}

TEST(LocalizationTextRules, AllEnglishAndNumberTexts) {
    // The two answers are independent. "-7" is a number but not English, because the hyphen is
    // outside the English set, and "1~2;3" fails there on its semicolon. Signs, dots, colons and
    // blanks are passed over in the number check, so "1 000" counts, while "+-.:" has no digit
    // left and does not. What remains must fit a 32-bit int: 2147483647 does, 2147483648 does not.
    struct {
        const char* text;
        bool english;
        bool number;
    } cases[] = {
        {"", false, false},           {"$", false, false},
        {"Hello World", true, false}, {"a+b,c:d<>/?!@#%^&*().~", true, false},
        {"A-B", false, false},        {"x=1", false, false},
        {"开始", false, false},       {"12", true, true},
        {" 12:30 ", true, true},      {"-7", false, true},
        {"+3.25", true, true},        {"1~2;3", false, true},
        {"+-.:", false, false},       {"2147483647", true, true},
        {"2147483648", true, false},  {"12a", true, false},
        {"1 000", true, true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(LocalizationText::IsAllEnglish(c.text), c.english) << '"' << c.text << '"';
        EXPECT_EQ(LocalizationText::IsTextOnlyNumber(c.text), c.number) << '"' << c.text << '"';
    }
    EXPECT_TRUE(LocalizationText::IsDynamic("$x"));
    // The mark counts as the very first character and nowhere else; a blank before it is not
    // skipped.
    EXPECT_FALSE(LocalizationText::IsDynamic(" $x"));
}

}  // namespace
}  // namespace loctest
