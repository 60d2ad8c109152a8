// The scene calls FixedUpdate, Update and LateUpdate only on components whose
// class has its own version, and a transform counts its ancestors' moves
// without visiting its descendants. Both are shortcuts: nothing a component
// can see may change.
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtx/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/Headless.h"

namespace {

using engine::Component;
using engine::FramePassesOf;
using engine::GameObject;

std::vector<std::string>* gCalls = nullptr;
void Note(const char* who, const char* what) {
    gCalls->push_back(std::string(who) + "." + what);
}

class Quiet : public Component {};
class LateOnly : public Component {
public:
    void LateUpdate() override { Note("late", "LateUpdate"); }
};
// Inherits its parent's LateUpdate and adds nothing.
class LateChild : public LateOnly {};
// Its own Update, out of the scene's sight.
class Hidden : public Component {
private:
    void Update() override { Note("hidden", "Update"); }
};
// Calls the base version on purpose: it is still its own Update.
class CallsBase : public Quiet {
public:
    void Update() override {
        Quiet::Update();
        Note("callsBase", "Update");
    }
    void FixedUpdate() override { Note("callsBase", "FixedUpdate"); }
};
// Starts late: off at first, on in the second frame.
class Starter : public Component {
public:
    void Start() override { Note("starter", "Start"); }
    void Update() override { Note("starter", "Update"); }
};

TEST(FramePassesTest, OnlyAClassesOwnVersionsAreCalledAndInTheOrderTheyWereAdded) {
    static_assert(!FramePassesOf<Quiet>().update && !FramePassesOf<Quiet>().lateUpdate &&
                  !FramePassesOf<Quiet>().fixedUpdate);
    static_assert(FramePassesOf<LateChild>().lateUpdate && !FramePassesOf<LateChild>().update);
    static_assert(FramePassesOf<Hidden>().update, "a version it cannot name counts as one");

    std::vector<std::string> calls;
    gCalls = &calls;
    {
        rftest::Headless h;
        engine::Scene& s = h.scene();
        // The passes of one frame, without the clock deciding how many fixed steps it has.
        auto frame = [&] {
            calls.clear();
            s.Update();
            s.FixedUpdate();
            s.LateUpdate();
            s.EndOfFrame();
        };
        GameObject* a = s.CreateObject("A");
        a->AddComponent<Quiet>();
        a->AddComponent<CallsBase>();
        a->AddComponent<LateChild>();
        a->AddComponent<Hidden>();
        GameObject* b = s.CreateObject("B");
        b->SetActive(false);
        b->AddComponent<Starter>();
        frame();
        EXPECT_EQ(calls, (std::vector<std::string>{"callsBase.Update", "hidden.Update",
                                                   "callsBase.FixedUpdate", "late.LateUpdate"}));

        b->SetActive(true);
        frame();
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"starter.Start", "callsBase.Update", "hidden.Update",
                                            "starter.Update", "callsBase.FixedUpdate", "late.LateUpdate"}));

        // A destroyed component drops out of every pass.
        s.Destroy(a->GetComponent<CallsBase>());
        s.EndOfFrame();
        frame();
        EXPECT_EQ(calls, (std::vector<std::string>{"hidden.Update", "starter.Update", "late.LateUpdate"}));
    }
    gCalls = nullptr;
}

TEST(FramePassesTest, ATransformSeesEveryMoveOfItsAncestorsAndEveryChangeOfParent) {
    rftest::Headless h;
    GameObject* a = h.scene().CreateObject("A");
    GameObject* b = h.scene().CreateObject("B");
    GameObject* mid = h.scene().CreateObject("Mid", a);
    GameObject* leaf = h.scene().CreateObject("Leaf", mid);

    uint64_t seen = leaf->transform().changeCount();
    a->transform().SetPosition({3, 0, 0});
    EXPECT_NE(leaf->transform().changeCount(), seen) << "a grandparent moved";
    a->transform().SetPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 1.0f);

    // B has changed once less than A, so one more own change for the move
    // would bring the counts back to what they were: the move must still count.
    b->transform().SetPosition({0, 5, 0});
    seen = leaf->transform().changeCount();
    uint64_t midSeen = mid->transform().changeCount();
    mid->SetParent(b, false);
    EXPECT_NE(mid->transform().changeCount(), midSeen);
    EXPECT_NE(leaf->transform().changeCount(), seen);
    EXPECT_FLOAT_EQ(leaf->transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 0.0f);

    seen = leaf->transform().changeCount();
    b->transform().SetLocalScale({2, 2, 1});
    EXPECT_NE(leaf->transform().changeCount(), seen);
    leaf->transform().SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(leaf->transform().InverseTransformPoint({2, 5, 0}).x, 0.0f);
    // The inverse is kept too, and follows the next move.
    b->transform().SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(leaf->transform().InverseTransformPoint({2, 5, 0}).y, 2.5f);
    a->transform().SetPosition({9, 9, 0});
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 2.0f) << "no longer under A";
}

TEST(FramePassesTest, CachedWorldValuesFollowMovesMadeWhileNobodyLooked) {
    rftest::Headless h;
    GameObject* root = h.scene().CreateObject("Root");
    GameObject* mid = h.scene().CreateObject("Mid", root);
    GameObject* leaf = h.scene().CreateObject("Leaf", mid);
    leaf->transform().SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 1.0f);

    // Several moves of an ancestor before the leaf is read again: the leaf
    // was fresh, so the first move made it stale and the later ones stop above it.
    uint64_t seen = leaf->transform().changeCount();
    root->transform().SetPosition({10, 0, 0});
    mid->transform().SetLocalScale({2, 2, 1});
    root->transform().SetLocalEulerAngles({0, 0, 90});
    glm::vec3 p = leaf->transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NE(leaf->transform().changeCount(), seen);
    EXPECT_NEAR(leaf->transform().lossyScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(leaf->transform().eulerAngles().z, 90.0f, 1e-3f);

    // Read, then moved once more: the count moves on again.
    seen = leaf->transform().changeCount();
    EXPECT_EQ(leaf->transform().changeCount(), seen) << "reading changes nothing";
    mid->transform().SetLocalPosition({0, 1, 0});
    EXPECT_NE(leaf->transform().changeCount(), seen);

    // A fresh object put under a stale one takes the new parent's placement.
    GameObject* other = h.scene().CreateObject("Other");
    other->transform().SetPosition({0, 0, 0});
    (void)other->transform().position();
    root->transform().SetPosition({-5, 0, 0});  // mid and leaf are stale now, other is fresh
    other->SetParent(leaf, false);
    EXPECT_NEAR(other->transform().position().x, leaf->transform().position().x, 1e-4f);
    EXPECT_NEAR(leaf->transform().position().x, -6.0f, 1e-4f);
}

TEST(FramePassesTest, ATransformUnderAnInactiveOrUnreadParentFollowsEveryMoveWhenRead) {
    rftest::Headless h;
    GameObject* root = h.scene().CreateObject("Root");
    GameObject* hidden = h.scene().CreateObject("Hidden", root);
    GameObject* leaf = h.scene().CreateObject("Leaf", hidden);
    leaf->transform().SetLocalPosition({1, 0, 0});
    hidden->SetActive(false);
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 1.0f);
    // Moved many times while its branch is off and nobody reads it.
    for (int i = 1; i <= 50; ++i) root->transform().SetPosition({static_cast<float>(i), 0, 0});
    hidden->transform().SetLocalPosition({0, 2, 0});
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 51.0f);
    EXPECT_FLOAT_EQ(leaf->transform().position().y, 2.0f);
    hidden->SetActive(true);
    root->transform().SetPosition({-1, 0, 0});
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 0.0f);
    // Taken out from under its parent: the parent's later moves leave it be.
    leaf->SetParent(nullptr, true);
    root->transform().SetPosition({100, 0, 0});
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(leaf->transform().position().y, 2.0f);
}

// The world matrix is the parent's times the local one as glm multiplies
// them, to the bit: replays and the furnace's results rest on it.
TEST(FramePassesTest, TheWorldMatrixIsTheParentsTimesTheLocalOneToTheBit) {
    struct Placement {
        glm::vec3 pos;
        glm::quat rot;
        glm::vec3 scale;
    };
    const Placement cases[] = {
        {{0.1f, -0.7f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {1.1f, 1.1f, 1.0f}},
        {{3.25f, 1e-7f, -2.0f}, glm::quat(glm::vec3(0.0f, 0.0f, 0.3f)), {-1.0f, 2.0f, 1.0f}},
        {{-0.0f, 0.0f, 0.0f}, glm::quat(1.0f, -0.0f, 0.0f, -0.0f), {-0.5f, -0.25f, -1.0f}},
        {{1e6f, -1e-6f, 7.0f}, glm::quat(glm::vec3(0.4f, -1.2f, 2.9f)), {3.0f, 1e-3f, 0.7f}},
        // Unturned ones: exactly in place, mirrored, and scaled past what a float holds.
        {{0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {1.0f, 1.0f, 1.0f}},
        {{0.5f, -0.5f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {-1.0f, 1.0f, -2.0f}},
        {{-4.0f, 2.0f, 1.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {3e38f, 1e-30f, 1.0f}},
    };
    for (const Placement& up : cases) {
        for (const Placement& down : cases) {
            rftest::Headless h;
            GameObject* parent = h.scene().CreateObject("Parent");
            GameObject* child = h.scene().CreateObject("Child", parent);
            parent->transform().SetLocalPosition(up.pos);
            parent->transform().SetLocalRotation(up.rot);
            parent->transform().SetLocalScale(up.scale);
            child->transform().SetLocalPosition(down.pos);
            child->transform().SetLocalRotation(down.rot);
            child->transform().SetLocalScale(down.scale);
            auto local = [](const Placement& p) {
                glm::mat3 r = glm::toMat3(p.rot);
                return glm::mat4(glm::vec4(r[0] * p.scale.x, 0.0f), glm::vec4(r[1] * p.scale.y, 0.0f),
                                 glm::vec4(r[2] * p.scale.z, 0.0f), glm::vec4(p.pos, 1.0f));
            };
            const glm::mat4 want = local(up) * local(down);
            const glm::mat4 got = child->transform().localToWorldMatrix();
            EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0)
                << "parent at " << up.pos.x << ", child at " << down.pos.x;
            const glm::mat4 top = local(up);
            const glm::mat4 gotTop = parent->transform().localToWorldMatrix();
            EXPECT_EQ(std::memcmp(&top, &gotTop, sizeof top), 0);
            const glm::quat wantRot = up.rot * down.rot, gotRot = child->transform().rotation();
            EXPECT_EQ(std::memcmp(&wantRot, &gotRot, sizeof wantRot), 0) << "the world rotation";
        }
    }
}

}  // namespace
