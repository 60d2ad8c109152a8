/*
 * Checks how numbered places in a text are filled, through a component that writes to a label and
 * through the formatting functions called directly. The component keeps its template and its last
 * arguments, so a change of either formats the label again from both. The buffer tests run the
 * same cases through the copying and the writing form, which must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LangText.h"
#include "framework/localization/TextTemplate.h"
#include "support/Headless.h"
#include "support/LogCapture.h"

namespace {

class TextTemplateTest : public ::testing::Test {
protected:
    rftest::Headless h;
    engine::Text* label = nullptr;
    rf::TextTemplate* tmpl = nullptr;
    void SetUp() override {
        auto* go = h.scene().CreateObject("Counter");
        label = go->AddComponent<engine::Text>();
        tmpl = go->AddComponent<rf::TextTemplate>();
        tmpl->templateTxt = "{0}/{1}";
        // The frame lets the component find the label on its own object, so both must have been
        // added before it.
        h.Frame();
    }
};

TEST_F(TextTemplateTest, ArgumentsFillThePlacesAndANewTemplateReformatsThem) {
    EXPECT_EQ(tmpl->textUI.get(), label) << "the label of its own object";
    tmpl->SetText(std::vector<std::string>{"3", "5"});
    EXPECT_EQ(label->text(), "3/5");
    tmpl->UpdateTemplateTxt("{1} of {0}");
    EXPECT_EQ(label->text(), "5 of 3");
}

TEST_F(TextTemplateTest, EmptyInputChangesNothingAndTheSingleArgumentWins) {
    label->SetText("before");
    tmpl->SetText(std::vector<std::string>{});
    tmpl->SetText(std::string());
    tmpl->UpdateTemplateTxt("");
    EXPECT_EQ(label->text(), "before");
    EXPECT_EQ(tmpl->templateTxt, "{0}/{1}");

    // The template is stored although the label stays as it was; the next SetText already uses it.
    tmpl->UpdateTemplateTxt("[{0}]");
    EXPECT_EQ(label->text(), "before") << "no arguments kept yet";
    tmpl->SetText(std::vector<std::string>{"a", "b"});
    tmpl->SetText("one");
    EXPECT_EQ(label->text(), "[one]");
    // Formats with "one", so the single argument has replaced the kept list and "a" does not come
    // back.
    tmpl->UpdateTemplateTxt("<{0}>");
    EXPECT_EQ(label->text(), "<one>");
}

TEST(LangTextFormat, PlacesBracesAndWidths) {
    using rf::LangText;
    EXPECT_EQ(LangText::Format("{0}/{1}", {"a", "b"}), "a/b");
    // Read from the left: {{ gives a brace, {0} gives x, and }} gives the closing brace.
    EXPECT_EQ(LangText::Format("{{{0}}}", {"x"}), "{x}");
    // A positive width pads on the left and a negative one on the right.
    EXPECT_EQ(LangText::Format("[{0,4}][{0,-4}]", {"ab"}), "[  ab][ab  ]");
    // Two characters are six bytes in UTF-8, so a width counted in bytes would add no space.
    EXPECT_EQ(LangText::Format("[{0,3}]", {"开始"}), "[ 开始]") << "widths count characters";
    EXPECT_EQ(LangText::Format("{0:D2}", {"7"}), "7");
    EXPECT_EQ(LangText::Format("UI/{0}/{1}", {"English", "btn"}), "UI/English/btn");
    // Capturing starts here, so the count covers only the two calls below: one warning from the
    // first and two from the second.
    rftest::LogCapture log;
    EXPECT_EQ(LangText::Format("{0} and {1}", {"only"}), "only and {1}");
    EXPECT_EQ(LangText::Format("{x} {", {"a"}), "{x} {");
    EXPECT_EQ(log.CountType(engine::LogType::Warning), 3) << "{1}, {x} and the lone {";
}

// Writing into a kept buffer gives what Format gives, whatever the buffer held.
TEST(LangTextFormat, IntoAKeptBufferGivesTheSameTextsAndNothingOfTheOldOne) {
    using rf::LangText;
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* want;
    };
    // The last case has an empty format, which must still clear the buffer.
    const Case cases[] = {
        {"{0}/{1}", {"a", "b"}, "a/b"},
        {"{{{0}}}", {"x"}, "{x}"},
        {"[{0,4}][{0,-4}]", {"ab"}, "[  ab][ab  ]"},
        {"[{0,3}]", {"开始"}, "[ 开始]"},
        {"{0}({1}/{2})", {"封魔", "12", "300"}, "封魔(12/300)"},
        {"", {"unused"}, ""},
    };
    std::string out(80, '#');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The views point into the strings of the case, which outlive the call.
        std::vector<std::string_view> views(c.args.begin(), c.args.end());
        LangText::FormatInto(out, c.format, views);
        EXPECT_EQ(out, c.want);
        EXPECT_EQ(LangText::Format(c.format, c.args), c.want);
    }
    out = "a much longer text than the one that follows";
    LangText::ReplaceAllInto(out, "a\\nb", "\\n", "\n");
    EXPECT_EQ(out, "a\nb");
}

}  // namespace
