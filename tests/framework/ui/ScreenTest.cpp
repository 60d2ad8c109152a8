/*
 * Tests the interface screens: addresses that open and close them, their notices, deferred
 * actions, initialisation, pictures, red dots, canvas camera and loading. An address goes onto the
 * bus as text, and a dispatcher that gathered the screens in its first frame finds the one named
 * and opens or closes it. Other tests call a screen directly and run frames only where the bus or
 * an update is involved. Screens therefore have to exist before the dispatcher starts, and
 * settings such as hideOnInit before the screen's first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/audio/SoundSrcBtn.h"
#include "framework/ui/CanvasCamera.h"
#include "framework/ui/RedDotCtrl.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/URIExecor.h"
#include "framework/ui/URIHelper.h"
#include "support/LogCapture.h"

namespace screentest {
namespace {

using rf::Evts;

// Two hidden screens and the dispatcher. The second screen is the control: an address meant for
// the shop must leave it alone.
class DispatchTest : public ScreenTest {
protected:
    ProbeScreen* shop = nullptr;
    ProbeScreen* tipes = nullptr;
    rf::URIExecor* exec = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        shop = NewScreen("UI_Shop", nullptr, false);
        tipes = NewScreen("UI_Tipes", nullptr, false);
        exec = engine::GameObject::Create("URIExecor")->AddComponent<rf::URIExecor>();
        Frames(1);  // the dispatcher collects the screens at its start
    }
    // Two frames carry the address from the bus through the dispatcher to the screen before a test
    // looks at the outcome.
    void Deliver(const std::string& uri) {
        Send(uri);
        Frames(2);
    }
};

TEST_F(DispatchTest, CollectsHiddenScreensAtStart) {
    // Both screens are inactive, so the search has to include hidden objects to arrive at 2.
    EXPECT_EQ(exec->uRIables.size(), 2u);
}

TEST_F(DispatchTest, OpenAndCloseFollowTheCaseRules) {
    struct Case {
        std::string uri;
        bool shopShown;
    };
    // Besides upper and lower case, the rows cover an unknown action, a missing action or scheme,
    // and "UI_Sho", which shows that the beginning of a name is not enough for a match.
    const Case cases[] = {
        {"UI://UI_Shop/Open", true},
        {"UI://UI_Shop/Close", false},
        {"ui://ui_shop/Open", true},  // scheme and name in any case
        {"UI://UI_SHOP/Close", false},
        {"UI://UI_Shop/open", false},  // the action keeps its case
        {"UI://UI_Shop/OPEN", false},
        {"UI://UI_Shop/Show", false},
        {"UI://UI_Shop", false},
        {"HTTP://UI_Shop/Open", false},
        {"UI://UI_Sho/Open", false},
        {"UI_Shop/Open", false},
        {"garbage", false},
        {"UI://UI_Shop/x/Open", true},  // the last path piece is the action
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        // Each row starts with the shop hidden, so a shown shop is the work of this address and
        // not left over from the row before.
        shop->Show(false);
        Deliver(c.uri);
        EXPECT_EQ(shop->IsShow(), c.shopShown);
        EXPECT_FALSE(tipes->IsShow());
    }
}

TEST_F(DispatchTest, OpenHandsTheParametersBeforeShowing) {
    Deliver("UI://UI_Tipes/Open?title=A&msg=B");
    ASSERT_EQ(tipes->opens.size(), 1u);
    // The part after the question mark is split at "&" and "=" into the map handed to the screen:
    // two pairs for this address.
    EXPECT_EQ(tipes->opens[0], (rf::UIIniter::ParamMap{{"title", "A"}, {"msg", "B"}}));
    EXPECT_TRUE(tipes->IsShow());

    Deliver("UI://UI_Tipes/Open");
    // The screen is already shown, yet opening it again calls OnUriOpen once more, this time with
    // an empty map. The earlier parameters are not repeated.
    ASSERT_EQ(tipes->opens.size(), 2u);
    EXPECT_TRUE(tipes->opens[1].empty());
    EXPECT_TRUE(shop->opens.empty());

    Deliver("UI://UI_Tipes/Close");
    EXPECT_EQ(tipes->opens.size(), 2u);  // closing takes no parameters
    EXPECT_FALSE(tipes->IsShow());
}

// Values travel escaped and reach the screen unescaped, once: an escaped
// "%41" stays "%41", and "&", "=", "#" and "?" stay inside their value.
TEST_F(DispatchTest, EscapedValuesReachTheScreenAsWritten) {
    // The percent sign is escaped too, so "%41" travels as "%2541". Unescaping once gives "%41"
    // back; a second time would turn it into "A".
    const std::string text = "A?B&C=D#E%41F";
    // The three escaped bytes of msg are the UTF-8 form of a single character, so they have to be
    // joined as bytes before they are read as text.
    Deliver("UI://UI_Tipes/Open?title=" + rf::URIHelper::EscapeDataString(text) + "&msg=%E7%9F%AD");
    ASSERT_EQ(tipes->opens.size(), 1u);
    EXPECT_EQ(tipes->opens[0], (rf::UIIniter::ParamMap{{"title", text}, {"msg", "短"}}));
}

TEST_F(DispatchTest, LogsOnlyAddressesThatReachAScreen) {
    rftest::LogCapture log;
    // Of the three addresses, one names an existing screen with a known action. The unknown screen
    // and the unknown action "Hide" stay out of the log, which leaves a count of 1.
    Deliver("UI://UI_Shop/Open");
    Deliver("UI://UI_Nobody/Open");
    Deliver("UI://UI_Shop/Hide");
    EXPECT_EQ(log.Count("ExecUri:"), 1);
    EXPECT_TRUE(log.Contains("ExecUri:UI://UI_Shop/Open"));
}

TEST_F(DispatchTest, AddressesWaitWhileTheDispatcherIsOff) {
    // Addresses that arrive while the object is inactive are kept for later. Two are sent, so that
    // keeping just the latest would be noticed.
    exec->gameObject()->SetActive(false);
    Deliver("UI://UI_Shop/Open");
    Deliver("UI://UI_Tipes/Open");
    EXPECT_FALSE(shop->IsShow());
    exec->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(shop->IsShow());
    EXPECT_TRUE(tipes->IsShow());
}

TEST_F(DispatchTest, ScreensMadeLaterAreNotDriven) {
    // The dispatcher gathered its screens in the frame run by the set-up. This one is missing from
    // that list, so its address finds nothing.
    ProbeScreen* late = NewScreen("UI_Late", nullptr, false);
    Deliver("UI://UI_Late/Open");
    EXPECT_FALSE(late->IsShow());
}

TEST_F(DispatchTest, ADestroyedScreenIsSkipped) {
    // The dispatcher's list was made while the shop existed. The address of the destroyed screen
    // must do nothing and must not keep the next address from being carried out.
    h->scene().Destroy(shop->gameObject());
    Frames(1);
    Deliver("UI://UI_Shop/Open");
    Deliver("UI://UI_Tipes/Open");
    EXPECT_TRUE(tipes->IsShow());
}

TEST_F(ScreenTest, ShowAnnouncesEachChangeOnceOnGlobalTopic) {
    ProbeScreen* s = NewScreen("UI_Heros");
    Frames(1);
    // The object is active already, but the first Show is announced all the same. After that a
    // notice goes out when the value differs from the previous call, so true, true, false, false,
    // true gives three notices.
    s->Show(true);
    s->Show(true);  // no second notice
    s->Show(false);
    s->Show(false);
    s->Show(true);
    Frames(1);
    auto shows = global.Of(Evts::MsgStr_UI_Show);
    ASSERT_EQ(shows.size(), 3u);
    const int want[] = {1, 0, 1};
    for (size_t i = 0; i < 3; ++i) {
        // The payload is optional and is read in the next lines, so a notice without it has to end
        // the test here.
        ASSERT_TRUE(shows[i].show);
        EXPECT_EQ(shows[i].show->screen, "UI_Heros");
        EXPECT_EQ(shows[i].show->shown, want[i] == 1);
    }
    EXPECT_TRUE(local.Of(Evts::MsgStr_UI_Show).empty());  // only on "GlobalTopic"
    EXPECT_EQ(s->lastShow, std::optional<bool>(true));
}

TEST_F(ScreenTest, HideOnInitHidesAtStart) {
    ProbeScreen* s = NewScreen("UI_Hidden");
    // Set after the component was added but before the first frame, which is when the screen
    // starts and looks at it.
    s->hideOnInit = true;
    Frames(2);
    EXPECT_FALSE(s->IsShow());
    auto shows = global.Of(Evts::MsgStr_UI_Show);
    // Hiding at the start is announced like any other change, with one notice that says not shown.
    ASSERT_EQ(shows.size(), 1u);
    ASSERT_TRUE(shows[0].show);
    EXPECT_FALSE(shows[0].show->shown);
}

TEST_F(ScreenTest, DeferredActionsRunInTheNextFrameOnce) {
    ProbeScreen* s = NewScreen("UI_A");
    Frames(1);
    std::vector<int> ran;
    s->AddAct([&] { ran.push_back(1); });
    s->AddAct([&] { ran.push_back(2); });
    // AddAct only queues the action; it runs in the screen's next frame, in the order of adding.
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(s->Acts.empty());
    // Further frames must not run the actions again, as the queue was emptied by the first run.
    Frames(2);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ScreenTest, DeferredActionsOfAHiddenScreenWaitUntilItShows) {
    ProbeScreen* s = NewScreen("UI_A", nullptr, false);
    int ran = 0;
    s->AddAct([&] { ++ran; });
    // A hidden screen gets no update, so its actions stay queued. They are neither dropped nor run
    // while the screen is hidden.
    Frames(2);
    EXPECT_EQ(ran, 0);
    s->Show(true);
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(ScreenTest, UIMgrInitialisesEveryScreenAndNestedOnesStayRegisteredOnce) {
    ProbeScreen* outer = NewScreen("UI_Outer");
    engine::GameObject* holder = engine::CreateUIObject("Holder", outer->gameObject());
    ProbeScreen* inner = NewScreen("UI_Inner", holder);
    ProbeScreen* hidden = NewScreen("UI_Hidden", nullptr, false);
    // Four controllers in all: two on the outer object, one nested below the holder, and one
    // hidden beside them under the canvas.
    ProbeScreen* sameObj = outer->gameObject()->AddComponent<ProbeScreen>();
    auto* mgr = engine::GameObject::Create("UIMgr")->AddComponent<rf::UIMgr>();
    Frames(1);

    mgr->Init();
    EXPECT_EQ(mgr->uIIniters.size(), 4u);
    EXPECT_EQ(outer->inits, 1);
    EXPECT_EQ(sameObj->inits, 1);  // a controller on the same object is not the outer's to initialise
    // By both controllers of the outer object and again by the manager.
    EXPECT_EQ(inner->inits, 3);
    EXPECT_EQ(hidden->inits, 1);

    // The nested screen was initialised three times, so this message tells whether repeated
    // initialisation registers it with the bus more than once; a second registration would give a
    // count of 2.
    bus->broadcast(bus->GetNewMsg(Evts::ClearRongLuModels));
    Frames(2);
    auto count = [](const ProbeScreen* s) {
        // Counts the one code, since the screens note whatever messages reach them.
        return std::count(s->heard.begin(), s->heard.end(), Evts::ClearRongLuModels);
    };
    EXPECT_EQ(count(inner), 1);
    EXPECT_EQ(count(outer), 1);
    EXPECT_EQ(count(hidden), 1);  // hidden screens still hear the bus
}

TEST_F(ScreenTest, InitGivesButtonsTheScreenClickSound) {
    ProbeScreen* s = NewScreen("UI_Btns");
    auto* plain = engine::CreateUIObject("Plain", s->gameObject());
    plain->AddComponent<engine::Button>();
    auto* hiddenBtn = engine::CreateUIObject("Hidden", s->gameObject());
    hiddenBtn->AddComponent<engine::Button>();
    hiddenBtn->SetActive(false);
    auto* own = engine::CreateUIObject("Own", s->gameObject());
    own->AddComponent<engine::Button>();
    const int16_t pcm[4] = {0, 0, 0, 0};
    auto ownClip = engine::AudioClip::FromPcm("own", pcm, 2, 2, 44100);
    // This button brings its own clip and volume, which initialising the screen must leave as they
    // are.
    auto* ownSrc = own->AddComponent<rf::SoundSrcBtn>();
    ownSrc->Clip = ownClip;
    ownSrc->Volume = 0.3f;
    s->btnClip = engine::AudioClip::FromPcm("click", pcm, 2, 2, 44100);
    // Without a clip the comparisons below would set null against null and pass for the wrong
    // reason.
    ASSERT_TRUE(s->btnClip);

    s->Init();
    s->Init();  // repeated: still one sound component each
    // The inactive button is treated like the visible one, so the search for buttons covers hidden
    // children.
    for (auto* go : {plain, hiddenBtn}) {
        SCOPED_TRACE(go->name());
        ASSERT_EQ(go->GetComponents<rf::SoundSrcBtn>().size(), 1u);
        EXPECT_EQ(go->GetComponent<rf::SoundSrcBtn>()->Clip, s->btnClip);
        EXPECT_FLOAT_EQ(go->GetComponent<rf::SoundSrcBtn>()->Volume, 1.0f);
    }
    EXPECT_EQ(own->GetComponents<rf::SoundSrcBtn>().size(), 1u);
    EXPECT_EQ(ownSrc->Clip, ownClip);
    EXPECT_FLOAT_EQ(ownSrc->Volume, 0.3f);
}

// A sprite with nothing but a name: the sheet is searched by name, while the tests compare
// pointers.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

TEST_F(ScreenTest, AtlasReplacesPicturesByTrimmedNameWithoutClone) {
    ProbeScreen* s = NewScreen("UI_Pics");
    auto atlas = std::make_shared<rf::SpriteAtlas>();
    auto star = NamedSprite("Star");
    auto moon = NamedSprite("Moon");
    atlas->Add(star);
    atlas->Add(moon);
    s->mSpriteAtlas = atlas;

    struct Case {
        std::string pictureName;
        bool active;
        std::shared_ptr<engine::Sprite> want;  // null: unchanged
    };
    // Blanks and "(Clone)" endings are removed before the lookup: " Star(Clone) " becomes "Star",
    // and "Moon(Clone)(Clone)" loses both endings. "star" finds nothing because case counts, and
    // "Sun" is not in the sheet.
    const Case cases[] = {
        {"Star", true, star},   {" Star(Clone) ", true, star}, {"Moon(Clone)(Clone)", false, moon},
        {"Sun", true, nullptr}, {"star", true, nullptr},
    };
    std::vector<std::pair<engine::Image*, std::shared_ptr<engine::Sprite>>> images;
    for (const auto& c : cases) {
        auto* go = engine::CreateUIObject("Img", s->gameObject());
        auto* img = go->AddComponent<engine::Image>();
        // A separate object even where the name equals one in the sheet, so the pointer comparison
        // can tell a replaced picture from an untouched one.
        auto pic = NamedSprite(c.pictureName);
        img->SetSprite(pic);
        // The second moon row is inactive and still gets its picture: images are searched in
        // hidden objects as well, unlike the controllers checked at the end.
        go->SetActive(c.active);
        images.push_back({img, c.want ? c.want : pic});
    }
    ProbeScreen* child = NewScreen("Child", s->gameObject());
    ProbeScreen* hiddenChild = NewScreen("HiddenChild", s->gameObject(), false);

    s->AtlasSet();
    for (size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i].first->sprite(), images[i].second) << cases[i].pictureName;
    EXPECT_EQ(child->mSpriteAtlas, atlas);
    EXPECT_EQ(hiddenChild->mSpriteAtlas, nullptr);  // only active controllers get the sheet
}

TEST_F(ScreenTest, RedDotsAreFoundOnceAndFollowTheirCallback) {
    ProbeScreen* s = NewScreen("UI_Dots");
    auto* a = engine::CreateUIObject("DotA", s->gameObject())->AddComponent<rf::RedDotCtrl>();
    auto* b = engine::CreateUIObject("DotB", s->gameObject())->AddComponent<rf::RedDotCtrl>();
    // Switched off before the search, so the result also shows that hidden dots are found, in the
    // order of the children.
    b->gameObject()->SetActive(false);
    auto dots = s->GetRedDots();
    EXPECT_EQ(dots, (std::vector<rf::RedDotCtrl*>{a, b}));
    engine::CreateUIObject("DotC", s->gameObject())->AddComponent<rf::RedDotCtrl>();
    EXPECT_EQ(s->GetRedDots().size(), 2u);  // kept from the first call

    bool want = true;
    b->isShowEvt = [&] { return want; };
    // Try2Show is called from outside, so it works on an inactive dot too. The callback is asked
    // at each call, and changing want is enough to hide the dot again.
    b->Try2Show();
    EXPECT_TRUE(b->gameObject()->activeSelf());
    want = false;
    b->Try2Show();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    a->Try2Show();  // no callback: unchanged
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(ScreenTest, BackToLastUIBroadcastsJumpBack) {
    ProbeScreen* s = NewScreen("UI_A");
    s->BackToLastUI();
    Frames(1);
    // The notice turns up in the recorder of the default topic, unlike the show notices, which go
    // out on the global one.
    EXPECT_EQ(local.Of(Evts::MsgStr_Jump2Back).size(), 1u);
}

TEST_F(ScreenTest, CanvasCameraPutsTheCanvasBeforeTheInterfaceCamera) {
    auto* camObj = engine::GameObject::Create("UICam");
    // The camera is found by this tag. The second camera has no tag and is there to be passed
    // over.
    camObj->SetTag("UICamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    engine::GameObject::Create("OtherCam")->AddComponent<engine::Camera>();

    auto* go = engine::GameObject::Create("ScreenCanvas");
    auto* c = go->AddComponent<engine::Canvas>();
    auto* cc = go->AddComponent<rf::CanvasCamera>();  // set up on creation
    EXPECT_EQ(cc->canvas.get(), c);
    EXPECT_EQ(cc->uiCam.get(), cam);
    EXPECT_EQ(c->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(c->worldCamera.get(), cam);
    EXPECT_TRUE(c->pixelPerfect);
    EXPECT_FLOAT_EQ(c->planeDistance, 0.0f);

    auto* off = engine::GameObject::Create("Off")->AddComponent<engine::Canvas>();
    auto* unused = off->gameObject()->AddComponent<rf::CanvasCamera>();
    // Adding the component has already set up the canvas, so the mode is put back to overlay by
    // hand. If it is still overlay after Init, the switched-off component left it alone.
    unused->InUse = false;
    off->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    unused->Init();
    EXPECT_EQ(off->renderMode, engine::Canvas::RenderMode::ScreenSpaceOverlay);
}

TEST_F(ScreenTest, LoadCopiesATemplateAndInitialisesOnRequest) {
    // The template is a function that builds the object below the given parent, so Load gets a new
    // object from it.
    engine::Templates::Register("Test/UI/Probe", [](engine::GameObject* parent) {
        auto* go = engine::CreateUIObject("Probe", parent);
        go->AddComponent<ProbeScreen>();
        return go;
    });
    // Loading by path names the copy, places it under the canvas and, because of the last
    // argument, initialises it once.
    ProbeScreen* byPath = rf::UIIniter::Load<ProbeScreen>("Test/UI/Probe", "UI_Copy", canvas, true);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->gameObject()->name(), "UI_Copy");
    EXPECT_EQ(byPath->gameObject()->parent(), canvas);
    EXPECT_EQ(byPath->inits, 1);
    // The second form copies an existing object. Its source was initialised once, yet the copy's
    // counter is 0, so the count does not carry over and no initialisation took place.
    ProbeScreen* copy = rf::UIIniter::Load<ProbeScreen>(byPath->gameObject(), canvas, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, byPath);
    EXPECT_EQ(copy->inits, 0);
    // An unknown path gives null and does not throw, so callers have to check the result.
    EXPECT_EQ(rf::UIIniter::Load<ProbeScreen>("Test/UI/None", "X", canvas, true), nullptr);
    // The template registry is shared beyond this scene, so the entry is removed for the tests
    // that follow.
    engine::Templates::Unregister("Test/UI/Probe");
}

}  // namespace
}  // namespace screentest
