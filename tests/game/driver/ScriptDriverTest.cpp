// The driver playing scripts on a small scene: taps and drags as a player's
// mouse, host messages, the state and text checks, the files it writes, and
// how it reports a failure.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DriverScene.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/data/PlayerData.h"

namespace drivertest {
namespace {

using Result = rf::ScriptDriver::Result;

// Reads in binary mode so that picture bytes arrive unchanged. A missing file gives an empty
// string, which PngSize turns into {0, 0} and the JSON parser rejects.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& p) {
    std::string s = Slurp(p);
    // The first byte of the PNG signature isn't a letter, so the comparison starts at the second.
    // After 8 signature bytes and 8 bytes of chunk length and type come the width at 16 and the
    // height at 20, so 24 bytes are needed.
    if (s.size() < 24 || s.compare(1, 3, "PNG") != 0) return {0, 0};
    // Reads four bytes, highest first: 0, 0, 2, 28 gives 2 * 256 + 28 = 540. The casts matter
    // because a plain char may be signed, and a byte above 127 would then spoil the sum.
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(s[at]) << 24) | (static_cast<unsigned char>(s[at + 1]) << 16) |
               (static_cast<unsigned char>(s[at + 2]) << 8) | static_cast<unsigned char>(s[at + 3]);
    };
    return {be(16), be(20)};
}

// Each tap takes two frames, press and release, so three taps take six. The paths range from a
// bare name to one from the Canvas down, and the untouched middle row shows that the index picks
// the right button.
TEST_F(DriverTest, TapClicksTheObjectAtThePathInTwoFrames) {
    int64_t before = engine::Time::frameCount();
    Result r = Run("tap btnPlay\ntap List/Row[2]/btnGo\ntap Canvas/List/Row[0]/btnGo\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(rowClicks[0], 1);
    EXPECT_EQ(rowClicks[1], 0);
    EXPECT_EQ(rowClicks[2], 1);
    EXPECT_EQ(engine::Time::frameCount() - before, 6);
}

TEST_F(DriverTest, TapScreenTakesReferencePixelsFromTheTopLeft) {
    // btnPlay covers reference x 100..500 and y 100..300 from the top.
    ASSERT_EQ(Run("tap-screen 300 200").exitCode, 0);
    EXPECT_EQ(plays, 1);
    ASSERT_EQ(Run("tap-screen 300 1720").exitCode, 0);  // the same point from the bottom: nothing there
    EXPECT_EQ(plays, 1);
    // Reference units are twice the screen's pixels and y runs the other way: the top right corner
    // (1080, 0) becomes (540, 960), and (300, 200) becomes (150, 860).
    EXPECT_EQ(rf::ScriptDriver::ReferenceToScreen({1080, 0}), glm::vec2(540, 960));
}

TEST_F(DriverTest, TapsAndDragsReachWorldObjectsThroughTheMainCamera) {
    ASSERT_EQ(Run("tap-world 2 3\ntap Crate\ntap-world 0 0").exitCode, 0);
    // The crate covers x 1.5 to 2.5 and y 2.5 to 3.5, so the tap at (0, 0) misses. The first tap
    // hits its centre, so following the pointer leaves it in place for the second.
    EXPECT_EQ(dragger->presses, 2);
    int64_t before = engine::Time::frameCount();
    Result r = Run("drag Crate -1 -2.5");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(engine::Time::frameCount() - before, 12);  // press, ten moves, release
    // The tolerance allows for rounding as the point goes from world to screen and back.
    EXPECT_NEAR(crate->transform().position().x, -1.0f, 1e-3f);
    EXPECT_NEAR(crate->transform().position().y, -2.5f, 1e-3f);
}

// The pointer position and the wheel can still be read after Run, because no further frame has
// passed; the frame at the end is what clears the wheel.
TEST_F(DriverTest, WheelTurnsTheWheelOverTheObjectForOneFrame) {
    int64_t before = engine::Time::frameCount();
    ASSERT_EQ(Run("wheel btnPlay 2").exitCode, 0);
    EXPECT_EQ(engine::Time::frameCount() - before, 1);
    // Toward the player is down, which the wheel reports below 0.
    EXPECT_EQ(engine::Input::mouseScrollDelta(), glm::vec2(0, -2));
    // btnPlay covers reference x 100..500 and y 100..300 from the top: its middle.
    EXPECT_EQ(glm::vec2(engine::Input::mousePosition()), rf::ScriptDriver::ReferenceToScreen({300, 200}));
    EXPECT_EQ(plays, 0) << "no click";
    ASSERT_EQ(Run("frames 1").exitCode, 0);
    EXPECT_EQ(engine::Input::mouseScrollDelta(), glm::vec2(0, 0));
}

// The text after the method name is passed on as written, with its quotes and double spaces. With
// nothing after the name, the receiver gets an empty string.
TEST_F(DriverTest, HostDeliversTheRestOfTheLineToTheNamedObject) {
    ASSERT_EQ(Run("host Receiver OnLogin {\"uid\": 7,  \"ok\": true}\nhost Receiver OnAdDone").exitCode, 0);
    ASSERT_EQ(inbox->got.size(), 2u);
    EXPECT_EQ(inbox->got[0], (std::pair<std::string, std::string>{"OnLogin", "{\"uid\": 7,  \"ok\": true}"}));
    EXPECT_EQ(inbox->got[1], (std::pair<std::string, std::string>{"OnAdDone", ""}));
}

struct FailCase {
    std::string script;
    std::string message;  // the whole reason line, or its start
};

// Every case gets its own SetUp, so each script starts on a new scene with the machine in Load.
class DriverFailure : public DriverTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DriverFailure, ExitsOneNamingTheLineTheCommandAndTheReason) {
    Result r = Run(GetParam().script);
    EXPECT_EQ(r.exitCode, 1);
    // Only as many characters as the case gives are compared, so a case may stop before a part of
    // the message it doesn't care about.
    EXPECT_EQ(r.message.substr(0, GetParam().message.size()), GetParam().message) << r.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverFailure,
    ::testing::Values(
        FailCase{
            "frames 1\ntap Row/btnGo",
            "test.rf:2: tap Row/btnGo: path not found: 3 active objects named Row in the scene (pick one "
            "with Row[0] .. Row[2])"},
        FailCase{"tap Row[3]/btnGo", "test.rf:1: tap Row[3]/btnGo: path not found: Row[3]: only 3 active"},
        FailCase{"tap List/Row[1]/btnPlay",
                 "test.rf:1: tap List/Row[1]/btnPlay: path not found: no active object named btnPlay under "
                 "List/Row[1]"},
        FailCase{"tap UI_Shop", "test.rf:1: tap UI_Shop: path not found: no active object named UI_Shop in"},
        FailCase{"drag Nothing 1 1", "test.rf:1: drag Nothing 1 1: path not found"},
        FailCase{"host Receiver OnBuy 3",
                 "test.rf:1: host Receiver OnBuy 3: no active object named Receiver takes "
                 "the method OnBuy"},
        FailCase{"host Nobody OnLogin", "test.rf:1: host Nobody OnLogin: no active object named Nobody"},
        FailCase{"expect-state Hero", "test.rf:1: expect-state Hero: the state is Load, not Hero"},
        FailCase{"# wait for the load\nuntil-state Hero 0.25",
                 "test.rf:2: until-state Hero 0.25: the state is still Load after 15 frames, not Hero"},
        FailCase{"expect-text btnPlay 开 始",
                 "test.rf:1: expect-text btnPlay 开 始: the text of btnPlay is "
                 "\"开始\", not \"开 始\""},
        FailCase{"expect-text List Row 0", "test.rf:1: expect-text List Row 0: List holds 3 labels"},
        FailCase{"expect-text btnQuit x", "test.rf:1: expect-text btnQuit x: btnQuit has no active label"},
        FailCase{"expect-log row 0 pressed",
                 "test.rf:1: expect-log row 0 pressed: no line logged so far contains"},
        FailCase{"tap btnQuit\nframes 3", "test.rf:2: frames 3: the game quit by itself"}));

// The count stays at 1 because the second tap comes after the failed check and never runs.
TEST_F(DriverTest, AFailedStepEndsTheScript) {
    Result r = Run("tap btnPlay\nexpect-state Hero\ntap btnPlay\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(plays, 1);
}

TEST_F(DriverTest, UntilStateWaitsForTheStateAndStopsThere) {
    // The quiet machine leaves Load in the 30th frame of its timer (one has passed in SetUp).
    int64_t before = engine::Time::frameCount();
    // The last until-state adds no frame, since Login is already reached: all 29 frames belong to
    // the first wait.
    Result r = Run("expect-state Load\nuntil-state Login\nexpect-state Login\nuntil-state Login 0.1");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(engine::Time::frameCount() - before, 29);
    // This second Run carries on in the same scene. It relies on the machine being in Login by
    // now, the only state with a path for LoginSuccess.
    ASSERT_EQ(
        Run("tap btnPlay\nexpect-state Hero\nexpect-log OnStatusChange:Login-->LoginSuccess-->Hero").exitCode,
        0);
}

TEST_F(DriverTest, UntilShownWaitsForTheObjectAndFailsAfterItsLimit) {
    // Path lookups skip inactive objects, so the test has to fetch the hidden shop in another way
    // to show it later.
    engine::GameObject* shop = scene().FindIncludingInactive("UI_Shop");
    ASSERT_NE(shop, nullptr);
    int64_t before = engine::Time::frameCount();
    Result late = Run("until-shown UI_Shop/txtHidden 0.1");
    EXPECT_EQ(late.exitCode, 1);
    // A limit of 0.1 seconds is 6 frames at 60 a second.
    EXPECT_NE(late.message.find("UI_Shop/txtHidden is still not shown after 6 frames"), std::string::npos)
        << late.message;
    EXPECT_EQ(engine::Time::frameCount() - before, 6);
    shop->SetActive(true);
    before = engine::Time::frameCount();
    Result r = Run("until-shown UI_Shop/txtHidden\nexpect-text UI_Shop/txtHidden hidden");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(engine::Time::frameCount() - before, 0) << "already shown: no frame passes";
}

TEST_F(DriverTest, ChecksNeedAStateMachine) {
    scene().Destroy(fsmMgr->gameObject());
    // One frame passes so that the destroyed manager is gone before the script looks for it.
    h->Frame();
    Result r = Run("expect-state Load");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("no T_FsmMgr"), std::string::npos) << r.message;
}

// The label may be on the named object itself, as with txtName and Text, or on a child, as with
// btnPlay. The expected text runs to the end of the line, so "Row 1" needs no quotes.
TEST_F(DriverTest, ExpectTextReadsTheLabelOnTheObjectOrTheOneInsideIt) {
    Result r =
        Run("expect-text List/Row[1]/txtName Row 1\nexpect-text btnPlay 开始\nexpect-text btnPlay/Text 开始");
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

// Each match moves the starting point for the next one. In the second script the row's line is
// matched first and nothing was logged after it, so the earlier "play pressed" no longer counts.
TEST_F(DriverTest, ExpectLogMatchesInTheOrderTheLinesCame) {
    EXPECT_EQ(
        Run("tap btnPlay\ntap List/Row[0]/btnGo\nexpect-log play pressed\nexpect-log row 0 pressed").exitCode,
        0);
    Result r = Run("tap btnPlay\ntap List/Row[0]/btnGo\nexpect-log row 0 pressed\nexpect-log play pressed");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("test.rf:4: expect-log play pressed: no line logged since the last expect-log"),
              std::string::npos)
        << r.message;
}

// A quit asked for by the script ends it with exit code 0, while the game quitting by itself makes
// the next command fail.
TEST_F(DriverTest, QuitRunsNothingAfterIt) {
    Result r = Run("quit\ntap btnPlay");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_TRUE(quitCalled);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(plays, 0);
}

// The frame after btnSwitch gives the requested load time to happen before btnNext is looked up.
// The fixture's crate, dragger, inbox and fsmMgr belong to the first scene, so they must not be
// used after the switch.
TEST_F(DriverTest, ObjectsAreLookedUpInTheSceneOfTheMoment) {
    Result r = Run("tap btnSwitch\nframes 1\ntap btnNext\nexpect-text btnPlay 开始");
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(r.exitCode, 1);  // the first scene is gone
    EXPECT_NE(r.message.find("test.rf:4:"), std::string::npos) << r.message;
}

// The picture is named after the command's argument and has the size of the headless screen, not
// of the 1080 x 1920 reference.
TEST_F(DriverTest, ScreenshotWritesAScreenSizedPicture) {
    ASSERT_EQ(Run("screenshot menu").exitCode, 0);
    EXPECT_EQ(PngSize(out / "menu.png"), (std::pair<int, int>{540, 960}));
}

// Checks both dumps of one script. The log in a dump starts after the dump before it, or at the
// start of the run for the first, so the line logged before Run appears in neither.
TEST_F(DriverTest, DumpWritesTheStateOfTheGame) {
    rf::PlayerData& p = rf::PlayerData::LoadOrCreateNew("");
    p.AddItem(rf::ItemID::Gold, 25);
    p.AddItem(rf::ItemID::jiasu, 2);
    p.Set("BestML_xiaomu", 50);
    // A stored value that isn't valid JSON must come out as a plain string and not break the dump,
    // while the 50 comes out as a number.
    p.db["broken"] = "{not json";
    engine::Debug::Log("before the run");
    ASSERT_EQ(Run("tap btnPlay\ndump first\nframes 3\ntap List/Row[1]/btnGo\ndump second").exitCode, 0);

    nlohmann::json a = nlohmann::json::parse(Slurp(out / "first.json"));
    EXPECT_EQ(a["state"], "Load");
    // One frame from SetUp and two from the tap make 3, or 3/60 of a second. The second dump adds
    // 3 waited frames and 2 for the row's tap, which gives 8.
    EXPECT_EQ(a["frame"], 3);
    EXPECT_NEAR(a["time"].get<double>(), 3.0 / 60.0, 1e-9);
    EXPECT_EQ(a["screens"],
              nlohmann::json::parse(R"({"UI_Main": true, "UI_Shop": false, "TestScreen": true})"));
    // Only labels that can be seen are listed, so txtHidden in the inactive shop is missing.
    nlohmann::json labels = nlohmann::json::parse(R"({
        "Canvas/Menu/btnPlay/Text": "开始",
        "Canvas/List/Row[0]/txtName": "Row 0",
        "Canvas/List/Row[1]/txtName": "Row 1",
        "Canvas/List/Row[2]/txtName": "Row 2"})");
    EXPECT_EQ(a["labels"], labels);
    EXPECT_EQ(a["bag"], nlohmann::json::parse(R"({"Gold": 25, "jiasu": 2})"));
    EXPECT_EQ(a["db"], nlohmann::json::parse(R"({"BestML_xiaomu": 50, "broken": "{not json"})"));
    EXPECT_TRUE(a["furnace"].is_null());
    EXPECT_EQ(a["log"], nlohmann::json::parse(R"(["play pressed"])"));

    nlohmann::json b = nlohmann::json::parse(Slurp(out / "second.json"));
    EXPECT_EQ(b["frame"], 8);
    EXPECT_EQ(b["log"], nlohmann::json::parse(R"(["row 1 pressed"])"));
}

// SetUp doesn't load any player data and TearDown resets it, so bag and db are null here, which
// differs from an empty bag.
TEST_F(DriverTest, DumpBeforeTheSaveLoadsHasNoBag) {
    ASSERT_EQ(Run("dump d").exitCode, 0);
    nlohmann::json d = nlohmann::json::parse(Slurp(out / "d.json"));
    EXPECT_TRUE(d["bag"].is_null());
    EXPECT_TRUE(d["db"].is_null());
}

TEST_F(DriverTest, EveryLabelPathOfADumpFindsItsLabelAgain) {
    ASSERT_EQ(Run("dump d").exitCode, 0);
    nlohmann::json d = nlohmann::json::parse(Slurp(out / "d.json"));
    std::string script;
    // Turns each label of the dump into a check of its own. Quotes keep a path or text with spaces
    // together; the labels of this scene hold no quotes themselves, so nothing needs escaping.
    for (auto& [path, text] : d["labels"].items())
        script += "expect-text \"" + path + "\" \"" + text.get<std::string>() + "\"\n";
    // With no labels the script would be empty and the run would prove nothing.
    ASSERT_FALSE(script.empty());
    Result r = Run(script);
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

}  // namespace
}  // namespace drivertest
