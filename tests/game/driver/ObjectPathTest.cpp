// Paths of names: lookups at any depth, [i] among duplicates in scene order,
// inactive objects out of reach, and the path the dump writes for an object.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/driver/ObjectPath.h"
#include "game/driver/TreePrinter.h"
#include "support/Headless.h"

namespace {

using engine::GameObject;
using rf::ObjectPath;

// Root/Panel/Row x3 (each with Label), Root/Other/Label, Root/Other/Deep/Row,
// Root/Hidden (off) with a Label, a second root also named Root.
class ObjectPathTest : public ::testing::Test {
protected:
    // The order of creation matters: it sets the scene order by which [i] counts. The second Root
    // makes the plain name Root ambiguous, and the label under Hidden must never add to a count.
    void SetUp() override {
        engine::Scene& s = h.scene();
        root = s.CreateObject("Root");
        panel = s.CreateObject("Panel", root);
        for (int i = 0; i < 3; ++i) rows.push_back(s.CreateObject("Row", panel));
        for (GameObject* r : rows) labels.push_back(s.CreateObject("Label", r));
        other = s.CreateObject("Other", root);
        otherLabel = s.CreateObject("Label", other);
        deepRow = s.CreateObject("Row", s.CreateObject("Deep", other));
        hidden = s.CreateObject("Hidden", root);
        s.CreateObject("Label", hidden);
        hidden->SetActive(false);
        root2 = s.CreateObject("Root");
    }
    GameObject* Resolve(const std::string& p) { return ObjectPath::Resolve(h.scene(), p); }
    // Returns the reason a path fails, or an empty string if it resolves, so a path that wrongly
    // succeeds shows up as a mismatch. Other exceptions pass through and fail the test.
    std::string Error(const std::string& p) {
        try {
            Resolve(p);
        } catch (const ObjectPath::Error& e) {
            return e.what();
        }
        return "";
    }

    rftest::Headless h;
    GameObject *root = nullptr, *root2 = nullptr, *panel = nullptr, *other = nullptr, *otherLabel = nullptr,
               *deepRow = nullptr, *hidden = nullptr;
    std::vector<GameObject*> rows, labels;
};

TEST_F(ObjectPathTest, NamesAreLookedUpAtAnyDepthUnderTheOneBefore) {
    EXPECT_EQ(Resolve("Panel"), panel);
    EXPECT_EQ(Resolve("Root[0]/Deep/Row"), deepRow);
    // A step may skip levels: Deep lies between Other and this Row but needn't be named.
    EXPECT_EQ(Resolve("Other/Row"), deepRow);
    EXPECT_EQ(Resolve("Other/Label"), otherLabel);
    EXPECT_EQ(Resolve("Panel/Row[1]/Label"), labels[1]);
    // Scene order is depth first: the panel's rows come before the deep one.
    EXPECT_EQ(Resolve("Row[3]"), deepRow);
    EXPECT_EQ(Resolve("Root[1]"), root2);
}

// The error comes from the first step that fails and names the path before it. Four Labels count
// under Root[0], three in the rows and one in Other; the one under Hidden is left out. Other does
// exist, but beside Panel and not under it.
TEST_F(ObjectPathTest, AmbiguousMissingAndInactiveNamesSayWhy) {
    struct Case {
        std::string path, why;
    } cases[] = {
        {"Row", "4 active objects named Row in the scene (pick one with Row[0] .. Row[3])"},
        {"Root/Panel", "2 active objects named Root in the scene (pick one with Root[0] .. Root[1])"},
        {"Root[0]/Label", "4 active objects named Label under Root[0] (pick one with Label[0] .. Label[3])"},
        {"Panel/Row[3]", "Row[3]: only 3 active objects named Row under Panel"},
        {"Hidden", "no active object named Hidden in the scene"},
        {"Root[0]/Hidden/Label", "no active object named Hidden under Root[0]"},
        {"Panel/Other", "no active object named Other under Panel"},
    };
    for (const Case& c : cases) EXPECT_EQ(Error(c.path), c.why) << c.path;
}

// An index appears only where a name is ambiguous under the step before it: Root[0] and Row[2]
// need one, Panel and Label don't.
TEST_F(ObjectPathTest, ThePathOfAnObjectFindsItAgain) {
    EXPECT_EQ(ObjectPath::Of(*labels[2]), "Root[0]/Panel/Row[2]/Label");
    EXPECT_EQ(ObjectPath::Of(*otherLabel), "Root[0]/Other/Label");
    EXPECT_EQ(ObjectPath::Of(*deepRow), "Root[0]/Other/Deep/Row");
    int checked = 0;
    h.scene().ForEachObject(
        [&](GameObject& g) {
            EXPECT_EQ(Resolve(ObjectPath::Of(g)), &g) << ObjectPath::Of(g);
            ++checked;
        },
        false);
    // The 13 are the two Roots, Panel, three Rows with their Labels, Other with its Label, and
    // Deep with its Row. Hidden and its Label are skipped, since Resolve can't reach them. The
    // count also keeps the loop from passing without checking anything.
    EXPECT_EQ(checked, 13);
}

// Each line holds the path, the flag and the components, parted by tabs; the last tab stays even
// with no components. An object that is itself on under one that is off gets a flag of its own,
// inactive-parent.
TEST(TreePrinter, ListsEveryObjectWithItsFlagAndComponents) {
    rftest::Headless h;
    engine::Scene& s = h.scene();
    GameObject* cam = s.CreateObject("Main Camera");
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::PixelPerfectCamera>()->SetEnabled(false);
    s.CreateObject("Wall", cam);
    s.CreateObject("Wall", cam);
    GameObject* off = s.CreateObject("Off", cam);
    s.CreateObject("Child", off);
    off->SetActive(false);
    // Duplicates are named as a script reaches them.
    EXPECT_EQ(rf::TreePrinter::Print(s),
              "Main Camera\tactive\tCamera, PixelPerfectCamera(disabled)\n"
              "Main Camera/Wall[0]\tactive\t\n"
              "Main Camera/Wall[1]\tactive\t\n"
              "Main Camera/Off\tinactive\t\n"
              "Main Camera/Off/Child\tinactive-parent\t\n");
}

}  // namespace
