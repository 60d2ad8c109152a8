// The pointer on the UI: presses go to the topmost raycast target, clicks
// need the release over the same button, sliders follow the pointer, drags
// reach the components that ask for them, and the pointer-over-UI query.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/PointerQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "support/LogCapture.h"

using engine::Button;
using engine::Input;
using engine::Selectable;
using engine::Slider;
using glm::vec2;

namespace uitest {
namespace {

// Runs a scene on injected mouse and touch input and compares what the UI objects report, and in
// places the pixels drawn, with expected results. SetUp leaves a white button on a canvas and
// counts its clicks; the slider fixture builds on that, so both share canvas, button and count.
// Boxes are laid out in canvas units while the pointer moves in screen pixels, two units to a
// pixel. A frame usually runs between building or changing objects and pointing at them. Recorder
// keeps the order in which pointer handlers are called.
class InteractionTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = NewCanvas();
        // A 400 x 200 button at (100, 100): screen (50, 50) to (250, 150).
        button =
            Box("button", canvas, Area(100, 100, 400, 200), kWhite)->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        Frames(1);
    }
    vec2 Centre(engine::Component* c) { return ScreenAt(c->gameObject(), 0.5f, 0.5f); }
    engine::Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(InteractionTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    Click(Centre(button));
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    Press(Centre(button));
    // Screen (400, 800) is well clear of the button, whose right and bottom edges are at 250 and
    // 150.
    Release({400, 800});
    EXPECT_EQ(clicks, 1);

    // Pressed elsewhere and released on it: no click either.
    Press({400, 800});
    Release(Centre(button));
    EXPECT_EQ(clicks, 1);

    // Moving off and back on while held still clicks.
    Press(Centre(button));
    MoveTo({400, 800});
    // The release need not be at the pressed point: x is now 50 + 0.9 * 200 = 230, still inside
    // the button.
    MoveTo(ScreenAt(button->gameObject(), 0.9f, 0.9f));
    Release(ScreenAt(button->gameObject(), 0.9f, 0.9f));
    EXPECT_EQ(clicks, 2);

    // Press and release injected for the same frame.
    Input::InjectMouseDown(Centre(button).x, Centre(button).y);
    // Both events are queued before a single frame runs, so a press that ends within the same
    // frame must still count as a click.
    Input::InjectMouseUp(Centre(button).x, Centre(button).y);
    Frames(1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(InteractionTest, WhatCoversTheButtonTakesThePress) {
    struct Case {
        const char* name;
        // Changes one thing about the cover after it has been made; the first case changes nothing
        // and so shows the plain blocking.
        std::function<void(InteractionTest&, engine::GameObject* cover)> setup;
        // True when the button underneath is expected to get the click, that is, when the cover
        // lets the press through.
        bool clicks;
    };
    const Case cases[] = {
        {"a later sibling on top", [](InteractionTest&, engine::GameObject*) {}, false},
        {"a later sibling that is no raycast target",
         [](InteractionTest&, engine::GameObject* c) {
             c->GetComponent<engine::Image>()->raycastTarget = false;
         },
         true},
        {"a later sibling in a group that lets the pointer through",
         [](InteractionTest&, engine::GameObject* c) {
             c->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
         },
         true},
        {"a hidden sibling", [](InteractionTest&, engine::GameObject* c) { c->SetActive(false); }, true},
        {"an earlier sibling",
         [](InteractionTest&, engine::GameObject* c) { c->transform().SetAsFirstSibling(); }, true},
        {"a cover on a higher canvas",
         [](InteractionTest& t, engine::GameObject* c) {
             engine::Canvas* top = t.NewCanvas(3, "top");
             c->SetParent(top->gameObject(), false);
         },
         false},
        {"a cover on a lower canvas",
         [](InteractionTest& t, engine::GameObject* c) {
             engine::Canvas* under = t.NewCanvas(-3, "under");
             c->SetParent(under->gameObject(), false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made after the button, so it is the later sibling, and as large as the canvas, so the
        // button's centre lies under it.
        auto* cover = Box("cover", canvas, Area(0, 0, 1080, 1920), {0, 0, 0, 0.5f})->gameObject();
        c.setup(*this, cover);
        Frames(1);
        // The fixture lives through the whole loop and the count keeps growing, so a case looks
        // only at its own difference.
        int before = clicks;
        Click(Centre(button));
        EXPECT_EQ(clicks - before, c.clicks ? 1 : 0);
        scene().Destroy(cover);
        // Only two of the cases make an extra canvas, so either lookup may come back null.
        for (auto* extra : {scene().Find("top"), scene().Find("under")})
            if (extra) scene().Destroy(extra);
        // Lets the destroyed objects go before the next case; a cover left behind would take the
        // next press.
        Frames(1);
    }
}

TEST_F(InteractionTest, TheTopmostTargetIsHit) {
    auto& ui = scene().GetSystem<engine::UISystem>();
    auto* parent = Box("parent", canvas, Area(600, 600, 400, 400), kBlue);
    auto* child = Box("child", parent->gameObject(), Area(0, 0, 200, 200), kGreen);
    // In canvas units the parent spans 600 to 1000, the child 600 to 800, this one 700 to 1100 and
    // the box on the higher canvas 900 to 1000, both ways. At (750, 750) the first three overlap,
    // at (950, 950) the parent, the sibling and the high box do.
    auto* sibling = Box("sibling", canvas, Area(700, 700, 400, 400), kRed);
    engine::Canvas* higher = NewCanvas(1, "higher");
    auto* high = Box("high", higher, Area(900, 900, 100, 100), kWhite);
    Frames(1);
    struct Case {
        vec2 canvasPoint;
        engine::Image* expected;
    };
    const Case cases[] = {
        {{650, 650}, child},      // a child over its parent
        {{850, 650}, parent},     // the parent where no child is
        {{750, 750}, sibling},    // a later sibling over both
        {{950, 950}, high},       // a higher canvas over everything
        {{1050, 1050}, sibling},  // beside the higher canvas's box
        {{550, 550}, nullptr},    // nothing there
    };
    for (const Case& c : cases) {
        // The hit test takes screen pixels, so canvas point (650, 650) is asked for as (325, 325).
        auto hit = ui.Raycast(c.canvasPoint * 0.5f);
        EXPECT_EQ(hit.graphic, c.expected) << c.canvasPoint.x << ", " << c.canvasPoint.y;
    }
    // A disabled image catches nothing.
    sibling->SetEnabled(false);
    // No frame runs after the image is disabled, so the hit test has to see the change at once.
    // The child is next in line because it lies over its parent.
    EXPECT_EQ(ui.Raycast(vec2(750, 750) * 0.5f).graphic, child);
}

TEST_F(InteractionTest, ButtonsThatCannotBeUsedIgnoreClicksAndLookDisabled) {
    button->SetInteractable(false);
    Click(Centre(button));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    EXPECT_EQ(button->targetGraphic()->stateTint(), button->colors.disabledColor);

    button->SetInteractable(true);
    // The group sits on the canvas object, above the button, so its flag has to reach down to
    // descendants. The button's own flag is true again here, yet it must still count as disabled.
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Frames(1);
    Click(Centre(button));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    group->interactable = true;
    Frames(1);
    Click(Centre(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InteractionTest, StatesShowByTintOrByPicture) {
    // The button's image is white, so a tint shows up in the captured pixel as exactly its own
    // colour.
    button->colors.highlightedColor = {1, 1, 0, 1};
    button->colors.pressedColor = {1, 0, 0, 1};
    MoveTo(Centre(button));
    EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(At(*Capture(), Centre(button).x, Centre(button).y), (Rgb{255, 255, 0}));
    Press(Centre(button));
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(At(*Capture(), Centre(button).x, Centre(button).y), (Rgb{255, 0, 0}));
    Release(Centre(button));
    MoveTo({500, 900});
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);

    // With pictures for the states the image shows the pressed one while held.
    auto blue = std::make_shared<engine::Texture2D>(4, 4);
    // Four bytes make up a pixel; setting the third and fourth gives opaque blue.
    for (size_t i = 0; i < blue->pixels().size(); i += 4) {
        blue->pixels()[i + 2] = 255;
        blue->pixels()[i + 3] = 255;
    }
    button->transition = Selectable::Transition::SpriteSwap;
    button->spriteState.pressedSprite = engine::Sprite::Create(blue);
    Press(Centre(button));
    EXPECT_EQ(button->image()->overrideSprite(), button->spriteState.pressedSprite);
    // Pure blue also shows that the pressed tint is out of play: blue multiplied by the red set
    // above would come out black.
    EXPECT_EQ(At(*Capture(), Centre(button).x, Centre(button).y), (Rgb{0, 0, 255}));
    Release(Centre(button));
    // The pressed picture is only laid over the image's own one, so letting go has to take the
    // override away.
    EXPECT_EQ(button->image()->overrideSprite(), nullptr);
}

TEST_F(InteractionTest, ClickListenersComeAndGo) {
    std::vector<std::string> heard;
    int a = button->onClick.Add([&] { heard.push_back("a"); });
    // Declared ahead of the listener because the id is known only once Add has returned, while the
    // lambda needs it later; it is captured by reference for that reason.
    int self = 0;
    self = button->onClick.Add([&] {
        heard.push_back("once");
        button->onClick.Remove(self);
    });
    button->onClick.Add([&] { heard.push_back("b"); });
    Click(Centre(button));
    Click(Centre(button));
    // The middle listener removes itself while the listeners are being called. The one after it
    // must still be heard in that same round, and the second click must no longer reach the
    // removed one.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "once", "b", "a", "b"}));
    EXPECT_TRUE(button->onClick.Remove(a));
    EXPECT_FALSE(button->onClick.Remove(a));
    heard.clear();
    // Fires the listeners from code, without the pointer.
    button->Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    button->onClick.RemoveAll();
    EXPECT_EQ(button->onClick.count(), 0);
    button->Press();
    // Two clicks and the first direct press reached the fixture's listener. RemoveAll took that
    // one away too, so the last press adds nothing.
    EXPECT_EQ(clicks, 3);
}

TEST_F(InteractionTest, AFailingListenerIsLoggedAndTheButtonGoesOn) {
    rftest::LogCapture log;
    bool fail = true;
    button->onClick.Add([&] {
        // The exception has to be caught on the way out of the button, otherwise it would end the
        // test instead of reaching the log.
        if (fail) throw std::runtime_error("listener broke");
    });
    Click(Centre(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("listener broke"));
    fail = false;
    Click(Centre(button));
    EXPECT_EQ(clicks, 2);
}

// Keeps the button in place; the bar starts at canvas y 1000, far below it, so the two never
// compete for a press.
class SliderTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        // An 800-unit bar (400 screen pixels from x = 50) with a fill and a handle area.
        bar = Box("bar", canvas, Area(100, 1000, 800, 60), {0.3f, 0.3f, 0.3f, 1})->gameObject();
        slider = bar->AddComponent<Slider>();
        // Anchors at opposite corners with no extra size make the area exactly as large as the
        // bar, so anchor fractions inside it are fractions of the bar.
        auto* fillArea = Node("fill area", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        fill = Box("fill", fillArea, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kGreen);
        auto* handleArea = Node("handle area", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // Both x anchors are equal, so the handle is 40 units wide; its y anchors are stretched,
        // so 20 is added to the area's 60 for a height of 80.
        handle = Box("handle", handleArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {40, 20}, {0, 0}}, kWhite);
        slider->SetFillRect(fill->rectTransform());
        slider->SetHandleRect(handle->rectTransform());
        slider->onValueChanged.Add([this](float v) { values.push_back(v); });
        Frames(1);
    }
    // The screen x is 50 + 400 * f on the bar's middle line, for example 150 for f = 0.25.
    vec2 BarAt(float f) { return ScreenAt(bar, f, 0.5f); }
    engine::GameObject* bar = nullptr;
    Slider* slider = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, APressSetsTheValueWhereThePointerIs) {
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    // Drops whatever setting the range reported, so that the click alone is counted below.
    values.clear();
    Click(BarAt(0.25f));
    // A quarter of the way from 10 to 20 is 12.5. The tolerance of 0.05 is half a percent of the
    // range, about two screen pixels.
    EXPECT_NEAR(slider->value(), 12.5f, 0.05f);
    EXPECT_NEAR(slider->normalizedValue(), 0.25f, 0.005f);
    // The press reports the value; the release at the same point must not report it again.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 12.5f, 0.05f);
    // The fill reaches the value, the handle sits at its end.
    EXPECT_NEAR(fill->rectTransform()->anchorMax().x, 0.25f, 0.005f);
    EXPECT_NEAR(ScreenAt(handle->gameObject(), 0.5f, 0.5f).x, BarAt(0.25f).x, 0.6f);
    auto shot = Capture();
    // Ten pixels off the middle line is still within the bar's 30-pixel height, and x = 90 is left
    // of the handle around 150.
    EXPECT_EQ(At(*shot, BarAt(0.1f).x, BarAt(0.1f).y + 10), (Rgb{0, 255, 0}));
    EXPECT_NE(At(*shot, BarAt(0.5f).x, BarAt(0.5f).y + 10), (Rgb{0, 255, 0}));

    slider->SetWholeNumbers(true);
    // Turning whole numbers on rounds the value already held, 12.5 to 13. The next click lands at
    // 10 + 0.62 * 10 = 16.2 and gives 16.
    EXPECT_EQ(slider->value(), 13);
    Click(BarAt(0.62f));
    EXPECT_EQ(slider->value(), 16);
}

TEST_F(SliderTest, DraggingFollowsThePointerAndStopsAtTheEnds) {
    Press(BarAt(0.5f));
    EXPECT_NEAR(slider->value(), 0.5f, 0.005f);
    MoveTo(BarAt(0.55f));
    EXPECT_NEAR(slider->value(), 0.55f, 0.005f);
    // Only the pointer's x matters once the slider is held.
    MoveTo({BarAt(0.7f).x, BarAt(0.7f).y + 300});  // off the bar, still held
    EXPECT_NEAR(slider->value(), 0.7f, 0.005f);
    // The bar ends at x = 450, so the value is held at its maximum.
    MoveTo({2000, BarAt(0).y});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Release({2000, BarAt(0).y});
    MoveTo(BarAt(0.2f));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);  // released: no longer follows
    EXPECT_FALSE(values.empty());
    // The move after the release must not have reported anything either, so the last value heard
    // is still the end of the range.
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(SliderTest, CodeSetsClampedValuesAndMayStayQuiet) {
    slider->SetValue(3);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->SetValueWithoutNotify(0.4f);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    // One entry only: the clamped 1, not the 3 asked for, and nothing for the quiet change to 0.4.
    EXPECT_EQ(values, std::vector<float>{1.0f});
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Filling from the right, a value of 0.4 covers the stretch from 1 - 0.4 = 0.6 to 1. A press a
    // quarter in from the left then means 0.75.
    EXPECT_NEAR(fill->rectTransform()->anchorMin().x, 0.6f, 1e-5);
    Click(BarAt(0.25f));
    EXPECT_NEAR(slider->value(), 0.75f, 0.005f);
    slider->SetInteractable(false);
    Click(BarAt(0.5f));
    EXPECT_NEAR(slider->value(), 0.75f, 0.005f);
}

// Records the pointer calls it gets.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // One list for all the handlers, so that their order relative to one another can be checked.
    std::vector<std::string> calls;
    vec2 lastDelta{0};
    void OnPointerDown(engine::PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(engine::PointerEventData&) override { calls.push_back("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        calls.push_back("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override { calls.push_back("end"); }
};

TEST_F(InteractionTest, DragsReachTheComponentsThatAskForThem) {
    auto* pad = Box("pad", canvas, Area(100, 600, 600, 600), kWhite)->gameObject();
    auto* rec = pad->AddComponent<Recorder>();
    // Presses on a child without handlers go up to the pad.
    auto* spot = Box("spot", pad, Area(0, 0, 100, 100), kRed);
    Frames(1);
    vec2 start = ScreenAt(spot->gameObject(), 0.5f, 0.5f);
    Press(start);
    MoveTo(start + vec2(3, 0));  // under the drag threshold
    // Passing the threshold gives two calls in one move, the begin and the first drag; the small
    // move before gave none.
    MoveTo(start + vec2(30, 0));
    MoveTo(start + vec2(40, 5));
    Release(start + vec2(40, 5));
    // The click survives the drag here because the object being dragged is the one that took the
    // press.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    // The delta is the step since the previous move, (40, 5) - (30, 0), not the distance from the
    // press.
    EXPECT_EQ(rec->lastDelta, vec2(10, 5));
}

TEST_F(InteractionTest, ADragTakenByAnotherObjectCancelsTheClick) {
    auto* panel = Box("panel", canvas, Area(0, 0, 1080, 1920), {0, 0, 0, 0})->gameObject();
    auto* rec = panel->AddComponent<Recorder>();
    button->gameObject()->SetParent(panel, false);
    Frames(1);
    Press(Centre(button));
    // Thirty pixels is past the drag threshold but inside the button, which reaches 50 pixels from
    // its centre. The lost click is therefore due to the drag, not to leaving the button.
    MoveTo(Centre(button) + vec2(0, 30));
    Release(Centre(button));
    EXPECT_EQ(clicks, 0);
    // No "down" appears, as the button took the press, and the drag went up to the panel. The
    // second "drag" comes from the release, which moves the pointer back to the centre.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The pointer is still over the button after the release, so it falls back to highlighted, not
    // to normal.
    EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);
}

TEST_F(InteractionTest, PointerQueryAnswersFromTheHitTest) {
    MoveTo(Centre(button));
    EXPECT_TRUE(engine::PointerQuery::IsPointerOverUI());
    MoveTo({500, 900});
    EXPECT_FALSE(engine::PointerQuery::IsPointerOverUI());
    MoveTo(Centre(button));
    button->targetGraphic()->raycastTarget = false;
    // Asked without a frame in between, so the answer has to come from a fresh hit test and not
    // from a remembered one.
    EXPECT_FALSE(engine::PointerQuery::IsPointerOverUI());
    button->targetGraphic()->raycastTarget = true;

    // On a phone the first touch asks, and it presses buttons as well.
    Input::SetMousePresent(false);
    MoveTo(Centre(button));
    // With no mouse and no touch yet, the mouse position left over the button must not count.
    EXPECT_FALSE(engine::PointerQuery::IsPointerOverUI());
    Input::InjectTouchBegin(7, Centre(button).x, Centre(button).y);
    Frames(1);
    EXPECT_TRUE(engine::PointerQuery::IsPointerOverUI());
    Input::InjectTouchEnd(7, Centre(button).x, Centre(button).y);
    // The touch has to be over and gone before the query is asked again.
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine::PointerQuery::IsPointerOverUI());
    // The setting is static and would outlive this test, so the override is withdrawn for the
    // tests that follow.
    Input::SetMousePresent(std::nullopt);
}

}  // namespace
}  // namespace uitest
