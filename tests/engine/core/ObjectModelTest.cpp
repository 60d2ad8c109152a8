/*
 * Runs small scenes in a headless engine and checks when components are woken, started, updated
 * and destroyed, how objects are found and parented, and how templates are built and copied. Most
 * lifecycle tests give a Probe a Journal, run frames or change the scene, and compare the journal
 * with the expected calls in order. A Probe keeps a bare pointer to its journal, so the journal is
 * declared before the Headless: locals die in reverse order, and the journal must outlive the
 * scene. Raw object pointers are good only until the scene destroys the object, which Destroy puts
 * off to EndOfFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "support/Headless.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Writes every lifecycle call it gets to a shared journal.
struct Journal {
    // One "id.Method" entry per call, in the order the calls came. Tests clear it midway to look
    // at a single stage.
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
};

class Probe : public engine::Component {
public:
    // j must not be null, as each hook writes through it unchecked. The id tells several probes in
    // one journal apart.
    explicit Probe(Journal* j, std::string id = "P") : j_(j), id_(std::move(id)) {}
    void Awake() override { j_->Add(id_, "Awake"); }
    void OnEnable() override { j_->Add(id_, "OnEnable"); }
    void Start() override { j_->Add(id_, "Start"); }
    void Update() override { j_->Add(id_, "Update"); }
    void LateUpdate() override { j_->Add(id_, "LateUpdate"); }
    void OnDisable() override { j_->Add(id_, "OnDisable"); }
    void OnDestroy() override { j_->Add(id_, "OnDestroy"); }
    int setByRecipe = 0;
    int seenInAwake = -1;

private:
    Journal* j_;
    std::string id_;
};

// Copies value when Awake runs, so seen tells whether the fields were set in time: -1 means Awake
// has not run yet, and 0 that it ran before value was set.
class ReadsFieldInAwake : public engine::Component {
public:
    int value = 0;
    int seen = -1;
    void Awake() override { seen = value; }
};

TEST(ObjectModel, LifecycleOrderOverFrames) {
    Journal j;
    rftest::Headless h;
    auto* go = h.scene().CreateObject("A");
    go->AddComponent<Probe>(&j);
    // On an active object Awake and OnEnable run inside AddComponent, before any frame. Start
    // waits for the first frame, comes before the first Update there, and is not repeated in the
    // second.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    h.Frame();
    h.Frame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate",
                                                 "P.Update", "P.LateUpdate"}));
}

TEST(ObjectModel, InactiveObjectAwakesOnlyWhenActivated) {
    Journal j;
    rftest::Headless h;
    auto* parent = h.scene().CreateObject("Parent");
    parent->SetActive(false);
    auto* child = h.scene().CreateObject("Child", parent);
    child->AddComponent<Probe>(&j);
    h.Frame();
    EXPECT_TRUE(j.lines.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Activating the parent wakes the child's component within SetActive itself, with no frame in
    // between. Start is not in the list because no frame has run since.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(j.lines.back(), "P.OnDisable");
    j.lines.clear();
    h.Frame();
    EXPECT_TRUE(j.lines.empty()) << "an inactive object gets no updates";
}

TEST(ObjectModel, DisabledComponentStartsWhenEnabled) {
    Journal j;
    rftest::Headless h;
    auto* go = h.scene().CreateObject("A");
    auto* p = go->AddComponent<Probe>(&j);
    // Disabled before its first frame, the component has been woken but not started. Its Start is
    // kept for the first frame in which it is enabled, while Awake is not run a second time.
    p->SetEnabled(false);
    h.Frame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.OnDisable"}));
    j.lines.clear();
    p->SetEnabled(true);
    h.Frame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"}));
}

TEST(ObjectModel, DestroyIsDeferredToTheEndOfTheFrameAndRefsClear) {
    Journal j;
    rftest::Headless h;
    auto* go = h.scene().CreateObject("A");
    auto* child = h.scene().CreateObject("B", go);
    auto* p = child->AddComponent<Probe>(&j, "C");
    // A Ref does not keep its target alive; it turns false once the target is destroyed. That
    // makes it the thing to test after EndOfFrame, when go, child and p may no longer be followed.
    engine::Ref<GameObject> ref(go);
    engine::Ref<Probe> pref(p);
    h.Frame();
    j.lines.clear();
    h.scene().Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(j.lines.empty());
    // Called directly instead of through Frame, so the journal holds only what the destruction
    // itself causes. Destroying A takes its child B along, and B's component is disabled before it
    // is destroyed.
    h.scene().EndOfFrame();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(h.scene().FindIncludingInactive("A"), nullptr);
    h.Frame();
    EXPECT_EQ(j.lines.size(), 2u) << "a destroyed component is never updated";
}

TEST(ObjectModel, DestroyingAComponentKeepsItsObject) {
    Journal j;
    rftest::Headless h;
    auto* go = h.scene().CreateObject("A");
    auto* p = go->AddComponent<Probe>(&j);
    h.scene().Destroy(p);
    // The component is hidden from lookups as soon as Destroy is called, though it leaves the
    // object's list only when the frame ends.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr) << "a component being destroyed is not found";
    h.Frame();
    EXPECT_NE(h.scene().Find("A"), nullptr);
    EXPECT_TRUE(go->components().empty());
}

TEST(ObjectModel, BuildScopeDefersAwakeUntilTheTreeIsSetUp) {
    rftest::Headless h;
    ReadsFieldInAwake* c = nullptr;
    {
        // Closing this scope is what runs the held-back Awake. Inside it seen is still -1 although
        // value is already 7; without the scope, Awake would run within AddComponent and copy 0.
        Scene::BuildScope scope(h.scene());
        auto* go = h.scene().CreateObject("A");
        c = go->AddComponent<ReadsFieldInAwake>();
        c->value = 7;
        EXPECT_EQ(c->seen, -1);
    }
    EXPECT_EQ(c->seen, 7);
}

TEST(ObjectModel, TransformsFollowTheirParent) {
    rftest::Headless h;
    auto* p = h.scene().CreateObject("P");
    auto* c = h.scene().CreateObject("C", p);
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 1});
    c->transform().SetLocalPosition({1, 1, 0});
    // The parent's scale applies to the child's offset before the parent's position is added: x is
    // 10 + 2 * 1 = 12 and y is 0 + 2 * 1 = 2.
    EXPECT_FLOAT_EQ(c->transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(c->transform().position().y, 2.0f);
    p->transform().SetLocalEulerAngles({0, 0, 90});
    // The quarter turn takes the scaled offset (2, 2) to (-2, 2), so x becomes 10 - 2 = 8 and y
    // stays 2. The turn goes through sine and cosine, hence the tolerance.
    EXPECT_NEAR(c->transform().position().x, 8.0f, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 2.0f, 1e-5);

    // Re-parenting keeps the world position when asked to.
    glm::vec3 before = c->transform().position();
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().x, before.x, 1e-5);
    EXPECT_NEAR(c->transform().position().y, before.y, 1e-5);
    // With false the local values are kept and the world position may jump. As a root, C had the
    // same local and world position, so its local x is still the 8 it had before.
    c->SetParent(p, false);
    EXPECT_NEAR(c->transform().localPosition().x, before.x, 1e-5);
    EXPECT_GT(c->transform().changeCount(), 0u);
}

TEST(ObjectModel, FindByTypeInSceneOrderWithOrWithoutInactive) {
    Journal j;
    rftest::Headless h;
    auto* a = h.scene().CreateObject("A");
    a->AddComponent<Probe>(&j, "a");
    auto* b = h.scene().CreateObject("B", a);
    b->AddComponent<Probe>(&j, "b");
    b->SetActive(false);
    auto* c = h.scene().CreateObject("C");
    c->AddComponent<Probe>(&j, "c");

    // Scene order goes through an object's children before the next root, so B comes between A and
    // C when inactive objects are included, and drops out otherwise.
    auto active = h.scene().FindObjectsOfType<Probe>();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->gameObject(), a);
    EXPECT_EQ(active[1]->gameObject(), c);
    auto all = h.scene().FindObjectsOfType<Probe>(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->gameObject(), b);
    // The search starts with the object itself, not its first child. That is why B, which is
    // inactive, finds nothing below when inactive objects are left out, although it has a Probe of
    // its own.
    EXPECT_EQ(a->GetComponentInChildren<Probe>(true)->gameObject(), a);
    EXPECT_EQ(b->GetComponentInChildren<Probe>(false), nullptr);
    EXPECT_EQ(h.scene().Find("B"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(h.scene().FindIncludingInactive("B"), b);
}

TEST(ObjectModel, TagsLayersAndTry2AddComponent) {
    Journal j;
    rftest::Headless h;
    auto* a = h.scene().CreateObject("A");
    a->SetTag("Receiver");
    a->SetLayer(8);
    EXPECT_TRUE(a->CompareTag("Receiver"));
    EXPECT_EQ(h.scene().FindGameObjectsWithTag("Receiver").size(), 1u);
    auto* first = engine::Try2AddComponent<ReadsFieldInAwake>(a);
    ASSERT_NE(first, nullptr);
    // The second call hands back the component already there instead of adding another, so it can
    // be repeated without piling up copies.
    EXPECT_EQ(first, engine::Try2AddComponent<ReadsFieldInAwake>(a));
    EXPECT_EQ(a->GetComponents<ReadsFieldInAwake>().size(), 1u);
}

TEST(ObjectModel, TemplatesBuildAndCopiesRunTheRecipeAgain) {
    rftest::Headless h;
    int runs = 0;
    // The recipe captures runs by reference and the registry outlives this test, so the name is
    // unregistered at the end, before runs goes out of scope.
    engine::Templates::Register("Test/Thing", [&](GameObject* parent) {
        ++runs;
        auto* root = GameObject::Create("Thing", parent);
        auto* c = root->AddComponent<ReadsFieldInAwake>();
        c->value = 42;
        GameObject::Create("Part", root);
        return root;
    });
    auto* holder = h.scene().CreateObject("Holder");
    auto* t = engine::Templates::Instantiate("Test/Thing", holder);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->parent(), holder);
    EXPECT_EQ(t->GetComponent<ReadsFieldInAwake>()->seen, 42) << "awake comes after the recipe set its fields";
    t->SetName("Renamed");
    t->transform().SetLocalPosition({3, 4, 0});
    // Instantiating from an object runs its recipe again, which is why runs reaches 2 and the copy
    // has a "Part" of its own. The name and local position changed since the first build are then
    // carried over to the copy.
    auto* copy = engine::Templates::Instantiate(t, holder);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(copy->name(), "Renamed");
    EXPECT_FLOAT_EQ(copy->transform().localPosition().y, 4.0f);
    EXPECT_NE(copy->FindDescendant("Part"), nullptr);
    EXPECT_EQ(engine::Templates::Instantiate("Test/Missing", holder), nullptr);
    auto* plain = h.scene().CreateObject("Plain");
    // An unknown template name gives null, but copying an object that no template built throws, as
    // there is no recipe to run again.
    EXPECT_THROW(engine::Templates::Instantiate(plain, holder), engine::Exception);
    engine::Templates::Unregister("Test/Thing");
}

TEST(ObjectModel, AnExceptionInAComponentIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw engine::Exception("boom in update"); }
    };
    Journal j;
    rftest::LogCapture log;
    rftest::Headless h;
    // The throwing object is created before the probe, so its Update comes first in the frame. The
    // probe's Update can appear in the journal only if the exception was caught for that one
    // component and the pass went on.
    h.scene().CreateObject("T")->AddComponent<Thrower>();
    h.scene().CreateObject("P")->AddComponent<Probe>(&j);
    h.Frame();
    EXPECT_TRUE(log.Contains("boom in update"));
    EXPECT_EQ(log.entries().back().type, engine::LogType::Exception);
    EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "P.Update"), j.lines.end());
}

}  // namespace
