// Unchanged UI costs no memory from frame to frame: this program counts every
// global allocation while frames run, are drawn and the pointer hovers.

#include "UiFixture.h"
#include "support/AllocCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

class SteadyState : public UiTest {
protected:
    // A screen's worth of widgets: a panel, a button with a label, a slider
    // and a scroll view whose list lays itself out.
    void SetUp() override {
        UiTest::SetUp();
        canvas = NewCanvas();
        Box("panel", canvas, Area(40, 40, 1000, 1840), {0.2f, 0.2f, 0.3f, 1});
        auto* btn = Box("button", canvas, Area(100, 1600, 400, 120), kWhite);
        button = btn->gameObject()->AddComponent<engine::Button>();
        label = Node("label", btn->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                    ->AddComponent<engine::RichText>();
        label->SetText("Start <color=red>now</color> \xe5\xbc\x80\xe5\xa7\x8b");
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        auto* bar = Box("bar", canvas, Area(100, 1400, 800, 40), kBlue);
        auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
        slider->SetFillRect(
            Box("fill", bar->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kGreen)
                ->rectTransform());
        slider->SetValue(0.4f);
        auto* view = Box("view", canvas, Area(100, 200, 800, 1000), {0, 0, 0, 1})->gameObject();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        view->AddComponent<engine::RectMask2D>();
        auto* content = Node("content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        content->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
        content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 12; ++i) {
            auto* row = Box("row", content, Area(0, 0, 100, 100), {0.5f, 0.5f, 0.5f, 1});
            auto* t = Node("text", row->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                          ->AddComponent<engine::RichText>();
            t->SetText("Row " + std::to_string(i));
            t->SetFontSize(40);
        }
        scroll->SetContent(content->GetComponent<engine::RectTransform>());
        // Warm up: layouts, glyphs, uploads and scratch buffers reach their size.
        Frames(3);
        for (int i = 0; i < 3; ++i) canvas->Draw(rs().graphics());
    }
    long Count(const std::function<void()>& fn) {
        long long before = rfalloc::Allocations();
        fn();
        return static_cast<long>(rfalloc::Allocations() - before);
    }
    engine::Canvas* canvas = nullptr;
    engine::Button* button = nullptr;
    engine::RichText* label = nullptr;
};

TEST_F(SteadyState, UnchangedFramesAllocateNothing) {
    auto& ui = scene().GetSystem<engine::UISystem>();
    int64_t layouts = canvas->layoutCount();
    long n = Count([&] {
        for (int i = 0; i < 20; ++i) {
            ui.EarlyUpdate(scene());
            scene().Update();
            scene().LateUpdate();
            ui.AfterLateUpdate(scene());
            canvas->Draw(rs().graphics());
        }
    });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(canvas->layoutCount(), layouts);
    // Whole engine frames too.
    EXPECT_EQ(Count([&] { Frames(20); }), 0);
    // The count does see allocations: a new text is one.
    EXPECT_GT(Count([&] { label->SetText(std::string(200, 'x')); }), 0);
}

// A count rewritten into a label from a kept text (a bar caption at every
// catch): once the label has held its longest text, writing it again costs
// nothing, and the label shows the newest text, never a piece of an older one.
TEST_F(SteadyState, ACountRewrittenFromAKeptTextAllocatesNothingAndShowsTheNewest) {
    std::string caption;
    caption.reserve(64);
    auto write = [&](int has) {
        caption.assign("Slayer light (");
        caption.append(std::to_string(has % 10)).append("/250) caught");
        label->SetText(caption);
    };
    write(1234);
    Frames(1);
    long n = Count([&] {
        for (int i = 0; i < 20; ++i) write(i);
    });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(label->text(), "Slayer light (9/250) caught");
    caption.assign("x");
    label->SetText(caption);
    EXPECT_EQ(label->text(), "x") << "a shorter text replaces the whole of the longer one";
}

TEST_F(SteadyState, AHoveringPointerAllocatesNothing) {
    glm::vec2 over = ScreenAt(button->gameObject(), 0.5f, 0.5f);
    MoveTo(over);
    Frames(2);
    auto& ui = scene().GetSystem<engine::UISystem>();
    long n = Count([&] {
        for (int i = 0; i < 20; ++i) {
            ui.EarlyUpdate(scene());
            scene().Update();
            canvas->Draw(rs().graphics());
        }
    });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(button->currentState(), engine::Selectable::State::Highlighted);
}

}  // namespace
}  // namespace uitest
