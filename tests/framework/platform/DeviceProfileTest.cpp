/*
 * Checks the report about the device, then the classes of speed and memory derived from the
 * machine, and last the components that hide objects by those classes. Machine facts are replaced
 * by fixed ones, so results do not depend on where the tests run. The component tests set up the
 * platform and facts first, add the component, and let a frame run its start. Facts, platform,
 * screen size and classes are shared by the whole process, so the fixtures set them before each
 * test and put them back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "PlatformFixture.h"
#include "engine/core/Time.h"
#include "engine/host/SystemInfo.h"
#include "framework/platform/DeviceInfo.h"
#include "framework/platform/HideOnProfiler.h"
#include "framework/platform/HideOnProfilerMemroy.h"
#include "framework/platform/ProfileMgr.h"
#include "support/LogCapture.h"

namespace {

using engine::HostValue;
using engine::RuntimePlatform;
using engine::SystemFacts;
using engine::SystemInfo;
using rf::MemoryStatus;
using rf::ProfileMgr;
using rf::ProfileStatus;

// Gives each field a recognisable value. Fields left out, such as supportsInstancing, keep their
// defaults, and the profile tests count on that meaning no instancing.
SystemFacts SampleFacts() {
    SystemFacts f;
    f.graphicsAPI = "opengl";
    f.activeColorSpace = "Gamma";
    f.deviceModel = "Board X1 (Maker)";
    f.deviceName = "forge-box";
    f.deviceType = "Desktop";
    f.deviceUniqueIdentifier = "0f1e2d3c";
    f.operatingSystem = "Linux 6.1.0 / Debian 12";
    f.operatingSystemFamily = "Linux";
    f.processorType = "Test CPU @ 3.00GHz";
    f.processorCount = 8;
    f.processorFrequency = 3000;
    f.systemMemorySize = 15936;
    f.graphicsMemorySize = 2048;
    f.graphicsDeviceName = "Test GPU";
    f.graphicsDeviceType = "OpenGLCore";
    f.graphicsDeviceVendor = "Test Vendor";
    f.graphicsDeviceVendorID = 4318;
    f.graphicsDeviceID = 7938;
    // The inner quotes make the report prove that it escapes its values.
    f.graphicsDeviceVersion = "4.6 \"core\"";
    return f;
}

// A stand-in for the label the scene gives the report.
class FakeLabel : public engine::Component {
public:
    std::string text;
};

class DeviceTest : public rftest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SystemInfo::Override(SampleFacts());
        // Differs from the size restored in TearDown, so a reported 720x1280 must come from the
        // current screen.
        engine::Screen::SetSize(720, 1280);
        engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    }
    void TearDown() override {
        SystemInfo::ClearOverride();
        engine::Screen::SetSize(540, 960);
        PlatformTest::TearDown();
    }
    FakeLabel* label = nullptr;
    // Only builds the object; the report is made in the next frame, so a test can still change
    // things in between. The callback writes through the fixture's label member, so after a second
    // call the first report would write to the second label.
    rf::DeviceInfo* AddReport() {
        engine::GameObject* go = h.scene().CreateObject("DeviceInfo");
        label = go->AddComponent<FakeLabel>();
        auto* d = go->AddComponent<rf::DeviceInfo>();
        d->infoText = label;
        d->setInfoText = [this](const std::string& t) { label->text = t; };
        return d;
    }
};

TEST_F(DeviceTest, TheReleaseReportGoesToTheHostAsOneCompactObjectAndHidesTheLabel) {
    rftest::LogCapture log;
    AddReport();
    h.Frame();
    // Numbers are sent as strings too, and the text is compared whole, so key order and spacing
    // count. In the version, one layer of backslashes belongs to C++ and the other to JSON.
    const std::string expected =
        "{\"GraphicsAPI\":\"opengl\",\"ActiveColorSpace\":\"Gamma\",\"DeviceModel\":\"Board X1 (Maker)\","
        "\"DeviceName\":\"forge-box\",\"DeviceType\":\"Desktop\",\"OperatingSystem\":\"Linux 6.1.0 / Debian "
        "12\","
        "\"OperatingSystemFamily\":\"Linux\",\"ProcessorType\":\"Test CPU @ "
        "3.00GHz\",\"ProcessorCount\":\"8\","
        "\"ProcessorFrequency\":\"3000\",\"SystemMemorySize\":\"15936\",\"GraphicsMemorySize\":\"2048\","
        "\"GraphicsDeviceName\":\"Test GPU\",\"GraphicsDeviceType\":\"OpenGLCore\","
        "\"GraphicsDeviceVendor\":\"Test "
        "Vendor\",\"GraphicsDeviceVendorID\":\"4318\",\"GraphicsDeviceID\":\"7938\","
        "\"GraphicsDeviceVersion\":\"4.6 \\\"core\\\"\",\"Resolution\":\"720x1280\"}";
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "SetDeviceInfo");
    EXPECT_EQ(host->calls[0].args, (std::vector<HostValue>{expected}));
    EXPECT_TRUE(log.Contains("DeviceInfo: " + expected));
    EXPECT_FALSE(label->enabled());
    EXPECT_TRUE(label->text.empty());

    // The host's argument was just found equal to this text, so parsing it checks what was sent.
    // The ordered variant keeps the keys as written, while plain json would sort them and make the
    // first and last key meaningless.
    auto j = nlohmann::ordered_json::parse(expected);
    // Eighteen machine facts and the resolution.
    ASSERT_EQ(j.size(), 19u);
    EXPECT_EQ(j.items().begin().key(), "GraphicsAPI");
    std::string last;
    for (auto& [k, v] : j.items()) {
        EXPECT_TRUE(v.is_string()) << k;
        last = k;
    }
    EXPECT_EQ(last, "Resolution");
    EXPECT_FALSE(j.contains("DeviceUniqueIdentifier")) << "the identifier stays on the device";
}

TEST_F(DeviceTest, TheEditorShowsAndLogsTheReportAndSendsNothing) {
    engine::Application::SetPlatform(RuntimePlatform::LinuxEditor);
    rftest::LogCapture log;
    AddReport();
    h.Frame();
    // The editor's text includes the unique identifier, which the host is not given. The
    // resolution is missing here because it goes to the log alone.
    const std::string expected =
        "Graphics API: opengl\nActive Color Space: Gamma\nDevice Model: Board X1 (Maker)\n"
        "Device Name: forge-box\nDevice Type: Desktop\nDevice Unique Identifier: 0f1e2d3c\n"
        "Operating System: Linux 6.1.0 / Debian 12\nOperating System Family: Linux\n"
        "Processor Type: Test CPU @ 3.00GHz\nProcessor Count: 8\nProcessor Frequency: 3000\n"
        "System Memory Size: 15936\nGraphics Memory Size: 2048\nGraphics Device Name: Test GPU\n"
        "Graphics Device Type: OpenGLCore\nGraphics Device Vendor: Test Vendor\n"
        "Graphics Device Vendor ID: 4318\nGraphics Device ID: 7938\nGraphics Device Version: 4.6 \"core\"\n";
    EXPECT_EQ(label->text, expected);
    EXPECT_TRUE(label->enabled());
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(log.Contains("Device Unique Identifier: 0f1e2d3c"));
    EXPECT_TRUE(log.Contains("Graphics Device Version: 4.6 \"core\""));
    EXPECT_TRUE(log.Contains("Resolution: 720x1280"));
    EXPECT_FALSE(log.Contains("DeviceInfo: "));
}

TEST_F(DeviceTest, AReportWithoutALabelStillGoesOut) {
    // Neither infoText nor setInfoText is set, so the report must cope with both being empty.
    h.scene().CreateObject("Bare")->AddComponent<rf::DeviceInfo>();
    h.Frame();
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "SetDeviceInfo");
}

TEST(SystemInfoTest, TheMachineFiguresAreReadAndItsPrivateIdNeverShows) {
    SystemFacts f = SystemInfo::ReadMachine();
    EXPECT_GE(f.processorCount, 1);
    EXPECT_GT(f.systemMemorySize, 0);
    EXPECT_FALSE(f.operatingSystem.empty());
    EXPECT_FALSE(f.graphicsAPI.empty());
    EXPECT_EQ(f.operatingSystemFamily, "Linux");
    std::ifstream in("/etc/machine-id");
    std::string raw;
    // The file can be absent or unreadable on some machines, and then these checks are passed
    // over.
    if (in >> raw && !raw.empty()) {
        // The raw id must not appear anywhere inside the reported one, which still has to be the
        // same on every reading.
        EXPECT_EQ(f.deviceUniqueIdentifier.find(raw), std::string::npos);
        EXPECT_EQ(f.deviceUniqueIdentifier.size(), 40u);
        EXPECT_EQ(SystemInfo::ReadMachine().deviceUniqueIdentifier, f.deviceUniqueIdentifier) << "stable";
    }
}

TEST(SystemInfoTest, HdrFlagNames) {
    using F = engine::HDRDisplaySupportFlags;
    EXPECT_EQ(engine::HDRDisplaySupportFlagsName(F::None), "None");
    EXPECT_EQ(engine::HDRDisplaySupportFlagsName(F::AutomaticTonemapping), "AutomaticTonemapping");
    // 5 is 4 + 1, two flags at once, and their names are joined with a comma.
    EXPECT_EQ(engine::HDRDisplaySupportFlagsName(static_cast<F>(5)), "Supported, AutomaticTonemapping");
}

// Profile classes. The classes are process-wide, so every test starts from the defaults.
class ProfileTest : public ::testing::Test {
protected:
    rftest::Headless h;
    // The classes start at their highest, so a test that expects a lower one proves that it was
    // set.
    void SetUp() override {
        ProfileMgr::mProfileStatus = ProfileStatus::HighFPS;
        ProfileMgr::mMemoryStatus = MemoryStatus::HighMemory;
        engine::Application::SetTargetFrameRate(60);
        engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        SystemInfo::Override(SampleFacts());
    }
    // Also resets the time scale and batching, which single tests change and SetUp does not set.
    void TearDown() override {
        SystemInfo::ClearOverride();
        engine::Application::SetTargetFrameRate(-1);
        engine::Time::SetTimeScale(1);
        engine::GraphicsSettings::SetDrawCallBatching(false);
        engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        ProfileMgr::mProfileStatus = ProfileStatus::HighFPS;
        ProfileMgr::mMemoryStatus = MemoryStatus::HighMemory;
    }
    // Override replaces the whole set of facts, so this starts from the samples again and drops
    // any other change a test made to them.
    void SetMemory(int mb) {
        SystemFacts f = SampleFacts();
        f.systemMemorySize = mb;
        SystemInfo::Override(f);
    }
};

TEST_F(ProfileTest, MemoryClassesFromTheMachinesMemory) {
    struct Case {
        int mb;
        MemoryStatus expected;
    };
    // Each upper limit belongs to the lower class: 2048 is still MinimumMemory and 2049 is
    // LowMemory. The same holds at 3072 and 6144.
    for (auto c : {Case{512, MemoryStatus::MinimumMemory}, Case{2048, MemoryStatus::MinimumMemory},
                   Case{2049, MemoryStatus::LowMemory}, Case{3072, MemoryStatus::LowMemory},
                   Case{3073, MemoryStatus::MidMemory}, Case{6144, MemoryStatus::MidMemory},
                   Case{6145, MemoryStatus::HighMemory}, Case{15936, MemoryStatus::HighMemory}}) {
        SetMemory(c.mb);
        ProfileMgr::SetMemoryLv();
        EXPECT_EQ(ProfileMgr::mMemoryStatus, c.expected) << c.mb << " MB";
    }
}

TEST_F(ProfileTest, FrameRateClassesAgainstTheTargetRate) {
    struct Case {
        int target;
        float avg;
        ProfileStatus expected;
    };
    // The limits are half and four fifths of the target, and a rate exactly on a limit gets the
    // higher class. For 60 they are 30 and 48, for 30 they are 15 and 24.
    for (auto c : {Case{60, 0, ProfileStatus::LowFPS}, Case{60, 29, ProfileStatus::LowFPS},
                   Case{60, 30, ProfileStatus::MidFPS}, Case{60, 47, ProfileStatus::MidFPS},
                   Case{60, 48, ProfileStatus::HighFPS}, Case{60, 60, ProfileStatus::HighFPS},
                   Case{30, 14, ProfileStatus::LowFPS}, Case{30, 15, ProfileStatus::MidFPS},
                   Case{30, 24, ProfileStatus::HighFPS}}) {
        engine::Application::SetTargetFrameRate(c.target);
        ProfileMgr::SetProfileStatus(c.avg);
        EXPECT_EQ(ProfileMgr::mProfileStatus, c.expected) << c.avg << " of " << c.target;
    }
}

TEST_F(ProfileTest, AFramesRateIsTruncatedAndNeverNegative) {
    struct Case {
        float frameTime;
        int expected;
    };
    // 0.3 gives 3.33 and so 3, and 2.0 gives 0.5 and so 0. The last value would give about 1e30,
    // and converting that to int is undefined in C++, so the result must be limited first. As a
    // float, 0.05 is slightly too large: divided in double it would give 19.9999997 and be cut to
    // 19.
    for (auto c :
         {Case{0.05f, 20}, Case{0.25f, 4}, Case{0.3f, 3}, Case{2.0f, 0}, Case{0.0f, 0}, Case{-0.1f, 0},
          Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{1e-30f, std::numeric_limits<int>::max()}})
        EXPECT_EQ(ProfileMgr::FrameRateOf(c.frameTime), c.expected) << c.frameTime;
}

TEST_F(ProfileTest, StartFillsTheLogAndLogsTheClasses) {
    // Lies between 3073 and 6144, hence MidMemory below.
    SetMemory(4096);
    rftest::LogCapture log;
    auto* p = h.scene().CreateObject("ProfileMgr")->AddComponent<ProfileMgr>();
    // Already set when the component is added, before any frame.
    EXPECT_EQ(ProfileMgr::instance, p);
    h.Frame();
    EXPECT_TRUE(log.Contains("MemoryStatus:MidMemory HDRDisplaySupportFlags:None"));
    EXPECT_EQ(ProfileMgr::mMemoryStatus, MemoryStatus::MidMemory);
    // The front is the oldest entry and still holds the target rate the log was filled with;
    // measured frames enter at the back.
    EXPECT_EQ(p->fpsLog.front(), 60);
    EXPECT_FALSE(engine::GraphicsSettings::drawCallBatching()) << "no instancing, no batching";
    h.scene().Destroy(p->gameObject());
    h.Frame();
    EXPECT_EQ(ProfileMgr::instance, nullptr);
}

TEST_F(ProfileTest, BatchingIsSwitchedOnWhereInstancingIsSupported) {
    SystemFacts f = SampleFacts();
    f.supportsInstancing = true;
    // In place before the first frame, because support is looked up at start.
    SystemInfo::Override(f);
    h.scene().CreateObject("ProfileMgr")->AddComponent<ProfileMgr>();
    h.Frame();
    EXPECT_TRUE(engine::GraphicsSettings::drawCallBatching());
}

// At a steady 20 frames a second the full log of 60 takes 91 frames to fall
// below 48 and 226 to fall below 30.
TEST_F(ProfileTest, TheAverageFallsGraduallyAtASteadyLowRate) {
    // Each frame now lasts 0.05 seconds, which is measured as 20.
    engine::Time::SetVirtualFrameTime(0.05);
    auto* p = h.scene().CreateObject("ProfileMgr")->AddComponent<ProfileMgr>();
    h.Frame();
    ASSERT_EQ(p->fpsLog[ProfileMgr::LogLength - 1], 20);
    ASSERT_EQ(p->fpsLog[ProfileMgr::LogLength - 2], 60) << "one frame measured";
    // The frame counts depend on LogLength. With 300 entries, 90 frames at 20 leave 210 at 60, and
    // (12600 + 1800) / 300 is exactly 48, still HighFPS. One more frame gives 47.87, cut to 47.
    h.Frames(89);
    EXPECT_EQ(p->avgFps, 48);
    EXPECT_EQ(ProfileMgr::mProfileStatus, ProfileStatus::HighFPS);
    h.Frame();  // the 91st
    EXPECT_EQ(p->avgFps, 47);
    EXPECT_EQ(ProfileMgr::mProfileStatus, ProfileStatus::MidFPS);
    // Makes 225 frames in all: 75 entries at 60 and 225 at 20 average exactly 30, the last value
    // that counts as MidFPS.
    h.Frames(134);
    EXPECT_EQ(p->avgFps, 30);
    EXPECT_EQ(ProfileMgr::mProfileStatus, ProfileStatus::MidFPS);
    h.Frame();  // the 226th
    EXPECT_EQ(ProfileMgr::mProfileStatus, ProfileStatus::LowFPS);
    // TearDown does not reset the virtual frame time, so it is put back here for the tests that
    // follow.
    engine::Time::SetVirtualFrameTime(1.0 / 60.0);
}

TEST_F(ProfileTest, APausedFrameCountsAsNoFrameRate) {
    auto* p = h.scene().CreateObject("ProfileMgr")->AddComponent<ProfileMgr>();
    h.Frame();
    // With time stopped the frame time is zero, for which FrameRateOf gives 0 and does not divide.
    engine::Time::SetTimeScale(0);
    h.Frame();
    EXPECT_EQ(p->fpsLog.back(), 0);
}

TEST_F(ProfileTest, TheEditorUsesTheDebugClassesWhileIsDebugIsSet) {
    engine::Application::SetPlatform(RuntimePlatform::LinuxEditor);
    auto* p = h.scene().CreateObject("ProfileMgr")->AddComponent<ProfileMgr>();
    // Set before the first frame, since the memory class is taken only then. isDebug is not
    // touched, so it must be on by default.
    p->DebugProfileStatus = ProfileStatus::LowFPS;
    p->DebugMemoryStatus = MemoryStatus::MinimumMemory;
    h.Frame();
    EXPECT_EQ(ProfileMgr::mProfileStatus, ProfileStatus::LowFPS);
    EXPECT_EQ(ProfileMgr::mMemoryStatus, MemoryStatus::MinimumMemory);
    // From the next frame on the measured rate decides again, and the log, filled with 60, gives
    // HighFPS.
    p->isDebug = false;
    h.Frame();
    EXPECT_EQ(ProfileMgr::mProfileStatus, ProfileStatus::HighFPS) << "measured again";
    EXPECT_EQ(ProfileMgr::mMemoryStatus, MemoryStatus::MinimumMemory)
        << "the memory class is decided at start";
}

TEST_F(ProfileTest, HideOnProfilerShowsItsObjectsOnlyAboveItsThreshold) {
    engine::GameObject* a = h.scene().CreateObject("Glow");
    engine::GameObject* b = h.scene().CreateObject("Sparks");
    auto* hide = h.scene().CreateObject("Hider")->AddComponent<rf::HideOnProfiler>();
    hide->HideOnLow = {a, b};
    struct Case {
        ProfileStatus threshold, current;
        bool shown;
    };
    // An object shows only when the current class is strictly above the threshold. At equal
    // classes it is hidden, so a threshold of HighFPS hides it at every speed.
    const Case cases[] = {
        {ProfileStatus::MidFPS, ProfileStatus::LowFPS, false},
        {ProfileStatus::MidFPS, ProfileStatus::MidFPS, false},
        {ProfileStatus::MidFPS, ProfileStatus::HighFPS, true},
        {ProfileStatus::LowFPS, ProfileStatus::LowFPS, false},
        {ProfileStatus::LowFPS, ProfileStatus::MidFPS, true},
        {ProfileStatus::HighFPS, ProfileStatus::HighFPS, false},
    };
    for (auto& c : cases) {
        hide->HideProfileStatus = c.threshold;
        ProfileMgr::mProfileStatus = c.current;
        // Start from the opposite state, so that the call must set it.
        a->SetActive(!c.shown);
        b->SetActive(!c.shown);
        hide->Chk2Hide();
        EXPECT_EQ(a->activeSelf(), c.shown)
            << engine::EnumName(c.threshold) << " at " << engine::EnumName(c.current);
        EXPECT_EQ(b->activeSelf(), c.shown);
    }
}

TEST_F(ProfileTest, HideOnProfilerPassesOverObjectsThatAreGone) {
    engine::GameObject* gone = h.scene().CreateObject("Glow");
    engine::GameObject* kept = h.scene().CreateObject("Sparks");
    auto* hide = h.scene().CreateObject("Hider")->AddComponent<rf::HideOnProfiler>();
    // The object that goes away stands first, so a loop that stopped at it would leave the second
    // one hidden.
    hide->HideOnLow = {gone, kept};
    h.scene().Destroy(gone);
    h.Frame();
    // Starts hidden, so it can be active at the end only if the call reached it.
    kept->SetActive(false);
    ProfileMgr::mProfileStatus = ProfileStatus::HighFPS;
    hide->Chk2Hide();
    EXPECT_TRUE(kept->activeSelf());
}

TEST_F(ProfileTest, HideOnProfilerMemroyWithTheDefaultThresholdHidesOnlyOnTheSmallestDevices) {
    struct Case {
        MemoryStatus current;
        bool shown;
    };
    for (auto c : {Case{MemoryStatus::MinimumMemory, false}, Case{MemoryStatus::LowMemory, true},
                   Case{MemoryStatus::MidMemory, true}, Case{MemoryStatus::HighMemory, true}}) {
        ProfileMgr::mMemoryStatus = c.current;
        // A new object for each class, because the component makes its decision by itself in the
        // first frame after it is added.
        engine::GameObject* go = h.scene().CreateObject("Decor");
        go->AddComponent<rf::HideOnProfilerMemroy>();
        h.Frame();
        EXPECT_EQ(go->activeSelf(), c.shown) << engine::EnumName(c.current);
    }
    ProfileMgr::mMemoryStatus = MemoryStatus::MidMemory;
    engine::GameObject* go = h.scene().CreateObject("Decor");
    // The threshold is set before the frame in which the component reads it. MidMemory is not
    // above HighMemory, so the object is hidden.
    go->AddComponent<rf::HideOnProfilerMemroy>()->HideMemoryStatus = MemoryStatus::HighMemory;
    h.Frame();
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
