// The first scene: the consent is asked until it is accepted once, later
// starts go straight on to the main scene, the packaged policy page opens
// through the launcher (or shows here when no browser starts), and leaving quits.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/host/OpenUrl.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SoundMgr.h"
#include "game/scene/PrivacyScene.h"
#include "engine/ui/TextGraphic.h"
#include "game/screens/UICtrl_PP.h"
#include "support/Headless.h"

namespace {

// Runs the consent screen in a headless engine and judges it from outside: by the current scene's
// name, the stored acceptance, the launcher calls, the recorded sounds and the quit flag. SetUp
// opens a prefs store of the test's own and puts in a launcher that records its arguments, but it
// does not start the game. Each test calls Start itself, so that it can first fill the store or
// swap the launcher. Taps then go through injected mouse input, and TearDown clears the
// process-wide state so that nothing reaches the next test.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(engine::Application::persistentDataPath()) /
              ("consent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short never reached TearDown, so an acceptance it stored could still
        // be on disk and would skip the consent.
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::PlayerPrefs::Open(Store()));
        engine::Screen::SetSize(540, 960);
        // Returning true stands for a browser that started. The lambda holds `this`, so TearDown
        // has to take it out before the fixture is gone.
        engine::SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The engine goes first, while the store and the launcher its scene uses are still in
        // place; the store is closed before its directory is deleted.
        h.reset();
        rf::SoundMgr::Clear();
        engine::AudioRecorder::Clear();
        engine::SetUrlLauncher(nullptr);
        engine::Application::ClearQuitRequest();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::string Store() const { return (dir / "prefs.sqlite").string(); }
    // Starts the game at its first scene; "Main" is a bare stand-in here.
    void Start() {
        h = std::make_unique<rftest::Headless>(rf::BuildPrivacyScene);
        // Registered before any frame runs, because with an acceptance stored the tests expect to
        // be in "Main" by the end of these two frames.
        h->engine().RegisterScene("Main", [] { return std::make_unique<engine::Scene>("Main"); });
        h->Frames(2);
    }
    std::string SceneName() { return h->scene().name(); }
    engine::GameObject* Find(const std::string& n) { return h->scene().FindIncludingInactive(n); }
    rf::UICtrl_PP* pp() { return h->scene().FindObjectOfType<rf::UICtrl_PP>(true); }
    // Presses the middle of the named object's rectangle. The assertion leaves only this helper,
    // so after a missing name the calling test still runs on.
    void Tap(const std::string& name) {
        engine::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine::Rect r = go->GetComponent<engine::RectTransform>()->rect();
        // The rectangle is in the object's own space: x = -60 with width 120 gives 0, which the
        // transform then turns into the position handed to the mouse.
        glm::vec3 p = go->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        engine::Input::InjectMouseMove(p.x, p.y);
        engine::Input::InjectMouseDown(p.x, p.y);
        // A frame runs between press and release so that they arrive as two separate steps; the
        // two frames after the release let the click take effect, a change of scene included.
        h->Frames(1);
        engine::Input::InjectMouseUp(p.x, p.y);
        h->Frames(2);
    }

    std::filesystem::path dir;
    std::unique_ptr<rftest::Headless> h;
    // One entry per launch, holding the program and its arguments.
    std::vector<std::vector<std::string>> launched;
};

TEST_F(ConsentTest, OnlyAStoredOneCountsAsAccepted) {
    struct Case {
        const char* what;
        void (*store)();
        bool skips;
    };
    const Case cases[] = {
        {"nothing stored", [] {}, false},
        {"1", [] { engine::PlayerPrefs::SetInt(rf::UICtrl_PP::PrivacyPolicyKey, 1); }, true},
        {"0", [] { engine::PlayerPrefs::SetInt(rf::UICtrl_PP::PrivacyPolicyKey, 0); }, false},
        {"2", [] { engine::PlayerPrefs::SetInt(rf::UICtrl_PP::PrivacyPolicyKey, 2); }, false},
        {"the text 1", [] { engine::PlayerPrefs::SetString(rf::UICtrl_PP::PrivacyPolicyKey, "1"); }, false},
    };
    for (const Case& c : cases) {
        // All cases share this test's one store, so the value of the case before has to go first.
        engine::PlayerPrefs::DeleteAll();
        c.store();
        Start();
        if (c.skips) {
            EXPECT_EQ(SceneName(), "Main") << c.what;
        } else {
            EXPECT_EQ(SceneName(), rf::kPrivacySceneName) << c.what;
            EXPECT_TRUE(Find("dialog")->activeInHierarchy()) << c.what;
        }
        h.reset();
    }
}

TEST_F(ConsentTest, AFreshInstallWaitsForAcceptThenLaterStartsSkipIt) {
    Start();
    // Many more frames than Start runs, to show that waiting alone never leads on.
    h->Frames(60);
    EXPECT_EQ(SceneName(), rf::kPrivacySceneName);
    Tap("btnOK");
    EXPECT_EQ(SceneName(), "Main");
    h.reset();
    // The acceptance was saved, not just kept in memory.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(Store()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(rf::UICtrl_PP::PrivacyPolicyKey), 1);
    Start();
    EXPECT_EQ(SceneName(), "Main");
}

TEST_F(ConsentTest, ThePolicyButtonOpensThePackagedPageAndStaysHere) {
    Start();
    Tap("btnOpenPP");
    ASSERT_EQ(launched.size(), 1u);
    const std::string file = pp()->PageFile();
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    // The page goes to the launcher as a file URL in an argument of its own, not as part of one
    // command string.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", engine::FileUrl(file)}));
    EXPECT_EQ(SceneName(), rf::kPrivacySceneName);
    EXPECT_FALSE(Find("policyPanel")->activeSelf()) << "the browser shows it";
    // Reading the policy must store nothing at all, not even a refusal.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(rf::UICtrl_PP::PrivacyPolicyKey));
}

TEST_F(ConsentTest, ThePolicyPageIsWrittenForThisGameInBothLanguages) {
    Start();
    for (rf::Lang lang : {rf::Lang::Chinese, rf::Lang::English}) {
        std::ifstream in(pp()->PageFile(lang));
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = rf::UICtrl_PP::PageText(ss.str());
        SCOPED_TRACE(engine::EnumName(lang));
        EXPECT_NE(text.find(lang == rf::Lang::Chinese ? "铸戒师" : "Ringforge"), std::string::npos);
        // What it says it keeps: the local save only, nothing sent.
        EXPECT_NE(text.find("ringforge.log"), std::string::npos);
        EXPECT_NE(text.find(lang == rf::Lang::Chinese ? "什么都不发送" : "Nothing."), std::string::npos);
        // No markup is left but the headings' colour.
        for (const char* tag : {"<color=yellow>", "</color>"})
            for (auto p = text.find(tag); p != std::string::npos; p = text.find(tag)) text.erase(p, strlen(tag));
        // Both colour tags were erased wherever they stood, so a '<' found now is a tag that
        // PageText let through.
        EXPECT_EQ(text.find('<'), std::string::npos);
    }
}

TEST_F(ConsentTest, WithoutABrowserThePagesTextShowsHere) {
    // Replaces the launcher from SetUp before the tap. It still records the call, so the test sees
    // that the browser was tried before the panel opened.
    engine::SetUrlLauncher([this](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return false;
    });
    Start();
    Tap("btnOpenPP");
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_TRUE(Find("policyPanel")->activeSelf());
    ASSERT_NE(pp()->txtPolicy, nullptr);
    std::ifstream in(pp()->PageFile());
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(pp()->txtPolicy->text(), rf::UICtrl_PP::PageText(ss.str()));
    // The comparison above would also hold for two empty texts, so a least length in bytes shows
    // that a real page was read.
    EXPECT_GT(pp()->txtPolicy->text().size(), 300u);
    Tap("btnClosePolicy");
    EXPECT_FALSE(Find("policyPanel")->activeSelf());
    EXPECT_TRUE(Find("dialog")->activeSelf()) << "back to the consent";
}

TEST_F(ConsentTest, PageTextKeepsHeadingsParagraphsAndItems) {
    const std::string html =
        "<html><head><title>T</title><style>p { x: 1 }</style></head><body>\n"
        "<h1>Title</h1>\n<p>One  line\n   wrapped &amp; joined.</p>\n<ul>\n<li>a</li>\n<li><code>b</code> c</li>\n</ul>"
        "<p>End</p></body></html>";
    // The title and style are dropped, and runs of spaces and line breaks shrink to one space, so
    // "One  line\n   wrapped" becomes "One line wrapped". Blocks stand a blank line apart, even
    // where the source has no break, as before "End"; list items take one line each, and the code
    // tags vanish.
    EXPECT_EQ(rf::UICtrl_PP::PageText(html),
              "<color=yellow>Title</color>\n\nOne line wrapped & joined.\n\n• a\n• b c\n\nEnd");
}

TEST_F(ConsentTest, TheConsentsButtonsClick) {
    Start();
    // Cleared after Start and again between the taps, so each count of one belongs to a single
    // tap.
    engine::AudioRecorder::Clear();
    Tap("btnOpenPP");
    EXPECT_EQ(engine::AudioRecorder::RecordsOfClip("S/Click").size(), 1u);
    engine::AudioRecorder::Clear();
    Tap("btnOK");
    EXPECT_EQ(engine::AudioRecorder::RecordsOfClip("S/Click").size(), 1u);
}

TEST_F(ConsentTest, ExitQuitsWithoutAccepting) {
    Start();
    // The quit request belongs to the process, not to the scene, so it is checked to be unset
    // before the tap.
    EXPECT_FALSE(engine::Application::quitRequested());
    Tap("btnExit");
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(rf::UICtrl_PP::PrivacyPolicyKey));
}

TEST_F(ConsentTest, ScreenshotOfTheConsent) {
    Start();
    std::filesystem::path out = std::filesystem::path(RINGFORGE_TEST_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    // Only the saving is checked, not the picture. It lies outside the test's own directory, so
    // TearDown leaves it there to be looked at.
    EXPECT_TRUE(engine::RenderSystem::For(h->scene()).SaveScreenshot((out / "consent.png").string()));
}

}  // namespace
