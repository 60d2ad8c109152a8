// The first scene: the consent is asked until it is accepted once, later
// starts go straight on to the main scene, the policy page opens through
// the launcher, and leaving quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/host/OpenUrl.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/PrivacyScene.h"
#include "game/screens/UICtrl_PP.h"
#include "support/Headless.h"

namespace {

// Each test gets a store folder named after itself, a 540 by 960 screen and a launcher that only
// records what it is asked to open. Start() has to run before SceneName(), Find(), pp() or Tap(),
// since they all go through h.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(engine::Application::persistentDataPath()) /
              ("consent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::PlayerPrefs::Open(Store()));
        engine::Screen::SetSize(540, 960);
        // The launcher captures this fixture, so TearDown must clear it before the fixture object
        // is destroyed.
        engine::SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The scene goes first, before the store it works with is closed and the folder is
        // deleted.
        h.reset();
        engine::SetUrlLauncher(nullptr);
        engine::Application::ClearQuitRequest();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::string Store() const { return (dir / "prefs.sqlite").string(); }
    // Starts the game at its first scene; "Main" is a bare stand-in here.
    void Start() {
        // The new engine is built before the assignment would destroy an old one, whose destructor
        // resets the clock and the quit request. A test that starts twice therefore calls
        // h.reset() first.
        h = std::make_unique<rftest::Headless>(rf::BuildPrivacyScene);
        // Registered before any frame is run here, so an accepted consent finds a scene to go on
        // to.
        h->engine().RegisterScene("Main", [] { return std::make_unique<engine::Scene>("Main"); });
        h->Frames(2);
    }
    std::string SceneName() { return h->scene().name(); }
    engine::GameObject* Find(const std::string& n) { return h->scene().FindIncludingInactive(n); }
    rf::UICtrl_PP* pp() { return h->scene().FindObjectOfType<rf::UICtrl_PP>(true); }
    void Tap(const std::string& name) {
        engine::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine::Rect r = go->GetComponent<engine::RectTransform>()->rect();
        // The centre of the rect in local space, turned into a world point: x = -50 with width 100
        // gives local x 0.
        glm::vec3 p = go->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        engine::Input::InjectMouseMove(p.x, p.y);
        engine::Input::InjectMouseDown(p.x, p.y);
        // The press gets a frame of its own, so press and release are not handled in the same one.
        h->Frames(1);
        engine::Input::InjectMouseUp(p.x, p.y);
        h->Frames(2);
    }

    std::filesystem::path dir;
    std::unique_ptr<rftest::Headless> h;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(ConsentTest, OnlyAStoredOneCountsAsAccepted) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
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
        // Clears what the row before stored; otherwise the "1" row would decide the rows after it.
        engine::PlayerPrefs::DeleteAll();
        c.store();
        Start();
        if (c.skips) {
            EXPECT_EQ(SceneName(), "Main") << c.what;
        } else {
            EXPECT_EQ(SceneName(), rf::kPrivacySceneName) << c.what;
            EXPECT_TRUE(Find("dialog")->activeInHierarchy()) << c.what;
        }
        // Ends this row's engine before the next row changes the store and starts another.
        h.reset();
    }
}

TEST_F(ConsentTest, AFreshInstallWaitsForAcceptThenLaterStartsSkipIt) {
    Start();
    // Sixty frames without input show that the scene does not move on by itself.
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

TEST_F(ConsentTest, ThePolicyButtonOpensThePageAndStaysHere) {
    Start();
    Tap("btnOpenPP");
    ASSERT_EQ(launched.size(), 1u);
    // The command and the address are separate arguments, not one shell line.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", pp()->privacyPolicyUrl}));
    EXPECT_TRUE(engine::IsWebUrl(pp()->privacyPolicyUrl));
    EXPECT_EQ(SceneName(), rf::kPrivacySceneName);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(rf::UICtrl_PP::PrivacyPolicyKey));
    // An address that is no web page never reaches the launcher.
    pp()->privacyPolicyUrl = "file:///etc/passwd";
    // The count stays at the one entry left by the first tap.
    Tap("btnOpenPP");
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(ConsentTest, ExitQuitsWithoutAccepting) {
    Start();
    // Checked before the tap, so the request seen afterwards can only come from the button.
    EXPECT_FALSE(engine::Application::quitRequested());
    Tap("btnExit");
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(rf::UICtrl_PP::PrivacyPolicyKey));
}

TEST_F(ConsentTest, ScreenshotOfTheConsent) {
    Start();
    std::filesystem::path out = std::filesystem::path(RINGFORGE_TEST_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    // Only the saving is checked, not the picture. It lies outside dir, so TearDown leaves it in
    // place.
    EXPECT_TRUE(engine::RenderSystem::For(h->scene()).SaveScreenshot((out / "consent.png").string()));
}

}  // namespace
