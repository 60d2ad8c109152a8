// The tip dialog: both texts percent-decoded as the address gives them, the
// close button, a missing text, and a window that grows with its message.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Tipes.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"

namespace {

using rf::UICtrl_Tipes;

// Holds the built dialog; the controller and the panel are looked up on demand, so nothing here is
// usable before Build has run.
class TipesTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override { screen = rf::BuildUI_Tipes(canvas); }
    UICtrl_Tipes* tipes() { return screen->GetComponent<UICtrl_Tipes>(); }
    // Measures the panel at the moment of the call, so a test can compare the height after one
    // message with the height after the next.
    float WindowHeight() {
        return screen->FindDescendant("Panel")->GetComponent<engine::RectTransform>()->rect().height;
    }
    engine::GameObject* screen = nullptr;
};

TEST_F(TipesTest, TitleAndMessageArePercentDecoded) {
    struct Case {
        const char* sent;
        std::string shown;
    };
    // The third case shows why decoding has to come after the address is split: decoded first, its
    // "%26" would turn into "&" and cut the text off after "a".
    const Case cases[] = {
        {"%E9%87%91%E5%B8%81%E4%B8%8D%E5%A4%9F", "金币不够"},
        {"%3Ccolor%3Dyellow%3E%E9%87%91%E5%B8%81%3C%2Fcolor%3E", "<color=yellow>金币</color>"},
        {"a%26b%3Dc%3Fd%23e", "a&b=c?d#e"},
        {"100%25", "100%"},
        {"100%", "100%"},     // a "%" at the end stays
        {"%zz%4", "%zz%4"},   // not two hex digits: kept as written
        {"%e9%87%91", "金"},  // lower-case hex decodes too
        {"a+b", "a+b"},       // "+" is no space
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        // The same text travels as title and as message, so both fields must decode alike. The
        // dialog is not closed between cases, so an opening on top of a shown dialog has to
        // replace both texts.
        Exec(std::string("UI://UI_Tipes/Open?title=") + c.sent + "&msg=" + c.sent);
        EXPECT_TRUE(tipes()->IsShow()) << c.sent;
        EXPECT_EQ(tipes()->txtTitle->text(), c.shown) << c.sent;
        EXPECT_EQ(tipes()->txtContent->text(), c.shown) << c.sent;
    }
}

TEST_F(TipesTest, CloseCallsTheHandlerThenHides) {
    int calls = 0;
    bool shownDuringCall = false;
    // Captures locals by reference, so it must not outlive the test; it is cleared again below.
    // The flag is taken inside the call, which is what proves that the dialog hides after the
    // handler and not before it.
    tipes()->onClick = [&] {
        ++calls;
        shownDuringCall = tipes()->IsShow();
    };
    Exec("UI://UI_Tipes/Open?title=t&msg=m");
    Tap(screen->FindDescendant("btnClose"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shownDuringCall);
    EXPECT_FALSE(tipes()->IsShow());

    // Without a handler the button only closes.
    tipes()->onClick = nullptr;
    Exec("UI://UI_Tipes/Open?title=t&msg=m");
    Tap(screen->FindDescendant("btnClose"));
    EXPECT_FALSE(tipes()->IsShow());
}

TEST_F(TipesTest, AMissingTextIsTheSendersErrorAndShowsEmpty) {
    rftest::LogCapture log;
    Exec("UI://UI_Tipes/Open?title=%E6%8F%90%E7%A4%BA");
    EXPECT_TRUE(tipes()->IsShow());
    EXPECT_EQ(tipes()->txtTitle->text(), "提示");
    // A missing message gives an empty text and does not stop the dialog from opening with its
    // title.
    EXPECT_EQ(tipes()->txtContent->text(), "");
    // Exactly one error: the title that was sent must not be reported as well.
    EXPECT_EQ(log.CountType(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("UICtrl_Tipes: the address has no msg"));
}

TEST_F(TipesTest, TheWindowGrowsWithTheMessageAndStaysOnScreen) {
    Exec("UI://UI_Tipes/Open?title=t&msg=%E7%9F%AD");
    const float shortHeight = WindowHeight();
    std::string longMsg;
    // Twelve copies without any line break, so the extra height has to come from wrapping the
    // text.
    for (int i = 0; i < 12; ++i)
        longMsg += "%E9%95%BF%E6%B6%88%E6%81%AF%E4%B8%80%E8%A1%8C%E5%8F%88%E4%B8%80%E8%A1%8C";
    Exec("UI://UI_Tipes/Open?title=t&msg=" + longMsg);
    const float longHeight = WindowHeight();
    // The margin of 200 asks for several more lines, not just a small change in layout.
    EXPECT_GT(longHeight, shortHeight + 200);
    EXPECT_LT(longHeight, 1920);
    // Every line of the message is drawn, at a body size.
    EXPECT_GE(tipes()->txtContent->fontSizeUsed(), 34);
}

TEST_F(TipesTest, Screenshot) {
    // Adjacent literals are joined before the program runs, so an escape split between two pieces,
    // with "%" ending one and its digits opening the next, still arrives whole.
    Exec(
        "UI://UI_Tipes/Open?title=%E9%87%91%E5%B8%81%E4%B8%8D%E5%A4%9F&msg="
        "%E5%BB%BA%E8%AE%AE%E5%85%88%3Ccolor%3Dyellow%3E%E6%BB%A1%E8%B6%B3%E5%85%B6%E4%BB%96%E5%8B%87%E8%80%"
        "85"
        "%E8%8E%B7%E5%BE%97%E9%87%91%E5%B8%81%3C%2Fcolor%3E%EF%BC%8C%E6%88%96%E8%80%85%3Ccolor%3Dyellow%3E%"
        "E5%9B%9E"
        "%E6%94%B6%E5%85%B6%E4%BB%96%E7%86%94%E7%82%89%E7%9A%84%E9%AD%94%E5%9D%97%3C%2Fcolor%3E");
    ASSERT_FALSE(Screenshot("tipes_short").empty());
    std::string longMsg =
        "%E5%8B%87%E8%80%85%E4%BB%AC%E8%A6%81%E7%9A%84%E9%AD%94%E5%85%89%E8%B6%8A%E6%9D%A5%E8%B6%8A%E5%A4%9A%"
        "E3%80%82";
    std::string msg;
    // Eight copies make a message that has to wrap over several lines, for the picture of the
    // grown window.
    for (int i = 0; i < 8; ++i) msg += longMsg;
    Exec("UI://UI_Tipes/Open?title=%E6%8F%90%E7%A4%BA&msg=" + msg);
    ASSERT_FALSE(Screenshot("tipes_long").empty());
}

}  // namespace
