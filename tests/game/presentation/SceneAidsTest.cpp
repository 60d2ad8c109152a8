// The scene aids: editor-only objects, the circle drawer's points and the
// photographs of marked objects.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PresentationFixture.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/presentation/CatpByCamera.h"
#include "game/presentation/CircleDrawer.h"
#include "game/presentation/Obj4Cat.h"
#include "game/presentation/ShowInDebug.h"

namespace prestest {
namespace {

using engine::GameObject;
namespace fs = std::filesystem;

// The platform is switched before the component is added, so its start-up sees the value of the
// current case; a fresh object per case keeps an earlier result from carrying over.
TEST_F(PresentationTest, ShowInDebugKeepsObjectsOnlyInTheEditor) {
    struct Case {
        engine::RuntimePlatform platform;
        bool shown;
    };
    for (const Case& c :
         {Case{engine::RuntimePlatform::LinuxEditor, true}, Case{engine::RuntimePlatform::LinuxPlayer, false},
          Case{engine::RuntimePlatform::Android, false}}) {
        engine::Application::SetPlatform(c.platform);
        auto* go = GameObject::Create("debug");
        go->AddComponent<rf::ShowInDebug>();
        Frames(1);
        EXPECT_EQ(go->activeSelf(), c.shown);
    }
    // The platform is shared by the whole process and the fixture's TearDown resets only the time
    // scale, so without this line later tests would run as Android, the last case.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

TEST_F(PresentationTest, CircleDrawerPutsAClosedCircleInTheHorizontalPlane) {
    auto* go = GameObject::Create("circle");
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* drawer = go->AddComponent<rf::CircleDrawer>();
    drawer->line = line;
    // Four segments put the points at quarter turns, which makes the expected coordinates plain
    // multiples of the radius.
    drawer->segments = 4;
    drawer->Awake();  // settings made after creation, as a scene would have them
    drawer->radius = 2;
    drawer->color = {1, 0, 0, 0.5f};
    Frames(1);
    EXPECT_EQ(drawer->pointCount, 5);
    EXPECT_FLOAT_EQ(line->startWidth, 10);
    EXPECT_FLOAT_EQ(line->endWidth, 10);
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->startColor, drawer->color);
    EXPECT_EQ(line->endColor, drawer->color);
    // Point i lies at i * 90 degrees, at (2 cos, 0, 2 sin): i = 1 gives (0, 0, 2), and i = 4 comes
    // back to (2, 0, 0). That repeat closes the circle, hence five points from four segments.
    const glm::vec3 want[] = {{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {0, 0, -2}, {2, 0, 0}};
    ASSERT_EQ(line->positionCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        glm::vec3 p = line->GetPosition(i);
        EXPECT_NEAR(p.x, want[i].x, 1e-4);
        EXPECT_NEAR(p.y, want[i].y, 1e-4);
        EXPECT_NEAR(p.z, want[i].z, 1e-4);
    }
}

// Builds a rig with two marked children and an unmarked one as a control. The tests add
// CatpByCamera themselves, so they can set its size or plant a file before the first frame runs.
struct CaptureFixture : PresentationTest {
    GameObject* rig = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    void SetUp() override {
        // An existing picture is left alone, so a file from an earlier run would be checked in
        // place of a new one.
        fs::remove_all(engine::Application::persistentDataPath() + "/tmp");
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->backgroundColor = {0, 0.5f, 1, 1};
        rig = GameObject::Create("rig");
        a = GameObject::Create("RingA", rig);
        a->AddComponent<rf::Obj4Cat>();
        b = GameObject::Create("RingB", rig);
        b->AddComponent<rf::Obj4Cat>();
        b->SetActive(false);  // inactive ones are photographed too
        GameObject::Create("Unmarked", rig);
    }
    void TearDown() override {
        fs::remove_all(engine::Application::persistentDataPath() + "/tmp");
        // Overriding hides the base version, so it is called here to put the time scale back.
        PresentationTest::TearDown();
    }
};

TEST_F(CaptureFixture, PhotographsEveryMarkedChildAndHidesThem) {
    auto* cat = rig->AddComponent<rf::CatpByCamera>();
    cat->r = 64;
    Frames(6);
    ASSERT_TRUE(cat->done());
    EXPECT_EQ(cat->model.size(), 2u);
    for (const char* name : {"RingA", "RingB"}) {
        SCOPED_TRACE(name);
        auto pic = engine::Texture2D::LoadFile(rf::CatpByCamera::PicturePath(name));
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->width(), 64);
        EXPECT_EQ(pic->height(), 64);
        // The camera's background fills it.
        const uint8_t* mid = &pic->pixels()[(32 * 64 + 32) * 4];
        // The sample is row 32, column 32 of a 64-wide picture at four bytes a pixel, so byte
        // 8320. The background's 0.5 green becomes 127.5 of 255, hence 128 with a tolerance of 2.
        // Three different channel values also expose a swapped order.
        EXPECT_NEAR(mid[0], 0, 2);
        EXPECT_NEAR(mid[1], 128, 2);
        EXPECT_NEAR(mid[2], 255, 2);
    }
    EXPECT_FALSE(fs::exists(rf::CatpByCamera::PicturePath("Unmarked")));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(CaptureFixture, LeavesAnExistingPictureAlone) {
    // SetUp removed this folder, and an ofstream does not create missing directories; the write
    // below would fail silently.
    fs::create_directories(engine::Application::persistentDataPath() + "/tmp");
    std::string path = rf::CatpByCamera::PicturePath("RingA");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // frames run.
    std::ofstream(path) << "kept";
    auto* cat = rig->AddComponent<rf::CatpByCamera>();
    cat->r = 32;
    Frames(6);
    ASSERT_TRUE(cat->done());
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "kept");
    // A skipped picture must not stop the remaining objects from being photographed.
    EXPECT_NE(engine::Texture2D::LoadFile(rf::CatpByCamera::PicturePath("RingB")), nullptr);
}

}  // namespace
}  // namespace prestest
