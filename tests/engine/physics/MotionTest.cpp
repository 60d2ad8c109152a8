// Bodies and transforms: code moving bodies (the way the furnace moves its
// atoms), the step writing bodies back, colliders on child objects, mass.
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/core/Engine.h"

namespace physics_test {
namespace {

// Checks how positions and velocities pass between code, transforms and physics bodies.
// MovePosition asks for a move that the next step carries out, while setting a transform teleports
// the body; after a step the body's position is written back to the transform. Most tests step the
// fixture's scene by hand, but MovedByCode runs a whole engine, because there the interplay of 60
// Hz frames and 50 Hz steps matters. The rest covers colliders on child objects, bodies added late
// or deactivated, mass and sleep.
class MotionTest : public PhysicsTest {};

enum class Drive { MovePosition, SetTransform };

// Flies straight at its speed, moved by code every frame, and turns back
// off whatever it touches, like a furnace atom.
class Flyer : public Component {
public:
    Drive drive = Drive::MovePosition;
    glm::vec2 dir{1, 0};
    float speed = 10.0f;
    // A report counts as bad if it has other than one contact point or a normal that does not face
    // the flyer.
    int hits = 0, badReports = 0;
    float widest = 0.0f;  // the largest |x| of the centre after physics had its say

    void Update() override {
        float dt = Time::deltaTime();
        auto* rb = GetComponent<Rigidbody2D>();
        // Must come before the move below. With SetTransform the position would otherwise be the
        // one just written, which can lie inside a wall before physics pushes it out.
        widest = std::max(widest, std::abs(transform().position().x));
        if (drive == Drive::MovePosition) {
            // Starts from the body's position, which changes only in a step. If two frames fall
            // before one step, the second call asks for the same target again and the first
            // frame's travel is lost.
            rb->MovePosition(rb->position() + dir * speed * dt);
        } else {
            // Starts from the transform, which each write changes at once, so frames that share a
            // step add up.
            glm::vec3 p = transform().position();
            transform().SetPosition(p + glm::vec3(dir * speed * dt, 0.0f));
        }
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++hits;
        if (c.contactCount() != 1) {
            ++badReports;
            return;
        }
        glm::vec2 n = c.GetContact(0).normal;
        if (glm::dot(n, dir) >= 0.0f) ++badReports;  // the normal must face back at the flyer
        // Mirrors the direction at the surface. Flying along (1, 0) into a normal of (-1, 0), the
        // dot product is -1 and the result is (1, 0) + 2 * (-1, 0) = (-1, 0). Normalizing keeps
        // rounding from changing the speed over many bounces.
        dir = glm::normalize(dir - 2.0f * glm::dot(dir, n) * n);
    }
};

struct FlyCase {
    const char* name;
    Drive drive;
    float speed;
};

class MovedByCode : public ::testing::TestWithParam<FlyCase> {};

// Two walls 10 apart (inner faces at +-4.5); the flyer bounces between them
// for three seconds of 60 Hz frames with 50 Hz physics.
TEST_P(MovedByCode, DynamicBodyWithoutGravityBouncesBetweenWalls) {
    const FlyCase& c = GetParam();
    // The physics settings are static and this fixture does not derive from PhysicsTest, so it
    // clears what earlier tests may have set.
    Physics2D::ResetSettings();
    Engine engine(EngineOptions{.headless = true});
    Flyer* flyer = nullptr;
    // The callback fills in flyer, so the pointer is usable only after the scene has been built,
    // and the component belongs to that scene.
    engine.LoadScene([&] {
        auto scene = std::make_unique<Scene>("fly");
        for (float x : {-5.0f, 5.0f}) {
            GameObject* wall = scene->CreateObject(x < 0 ? "WallL" : "WallR");
            wall->transform().SetPosition({x, 0, 0});
            wall->AddComponent<BoxCollider2D>(glm::vec2(1, 10));
        }
        GameObject* atom = scene->CreateObject("Atom");
        atom->AddComponent<CircleCollider2D>(0.5f);
        auto* rb = atom->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0.0f);
        flyer = atom->AddComponent<Flyer>();
        flyer->drive = c.drive;
        flyer->speed = c.speed;
        return scene;
    });
    engine.RunFrames(180);

    // Between the faces the centre travels 8 units; some frames share a step,
    // which loses a little travel with MovePosition.
    float travel = c.speed * 3.0f * 0.8f;
    // The first hit comes after 4 units, from the middle to a wall, and each further one after 8.
    // At speed 5 the travel is 12, which gives 1 + 8 / 8 = 2 hits; at 45 it is 108, which gives 1
    // + 104 / 8 = 14.
    int expected = 1 + static_cast<int>((travel - 4.0f) / 8.0f);
    EXPECT_GE(flyer->hits, expected);
    EXPECT_EQ(flyer->badReports, 0);
    // A swept move stops with the surface at the face (centre at 4); a
    // teleport may sink in by up to a frame's travel but must never cross the
    // wall's middle (it would be pushed out on the far side).
    float limit = c.drive == Drive::MovePosition ? 4.05f : 5.0f;
    EXPECT_LT(flyer->widest, limit);
    EXPECT_LT(std::abs(flyer->transform().position().y), 1e-3f) << "a head-on bounce stays on its line";
}

INSTANTIATE_TEST_SUITE_P(Drives, MovedByCode,
                         ::testing::Values(FlyCase{"MoveSlow", Drive::MovePosition, 5},
                                           FlyCase{"MoveFast", Drive::MovePosition, 45},
                                           FlyCase{"TransformSlow", Drive::SetTransform, 5},
                                           FlyCase{"TransformFast", Drive::SetTransform, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
    const char* name;
    std::optional<RigidbodyType2D> body;  // none: a bare collider
    bool trigger;
};

class MovedAtomMeets : public MotionTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(MovedAtomMeets, EveryKindOfTarget) {
    const TargetCase& c = GetParam();
    GameObject* target = Box("Target", {3, 0}, {1, 1}, c.body);
    target->GetComponent<BoxCollider2D>()->SetIsTrigger(c.trigger);
    // A bare collider has no body to ask for. For the others, gravity is switched off so that the
    // target stays in the atom's path.
    if (c.body) Body(target)->SetGravityScale(0.0f);
    GameObject* atom = Ball("Atom", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    Body(atom)->SetGravityScale(0.0f);
    ContactLog* al = Log(atom);
    ContactLog* tl = Log(target);

    // The gap is 2.5 - 0.5 = 2 units and each step covers 0.2, so contact comes after about 10
    // steps. The loop ends with the first report, before a second enter could arise.
    for (int i = 0; i < 50 && al->reports.empty(); ++i) {
        Body(atom)->MovePosition(Body(atom)->position() + glm::vec2(0.2f, 0));
        Step();
    }
    EXPECT_EQ(al->Count(Kind::Enter, c.trigger), 1);
    EXPECT_EQ(tl->Count(Kind::Enter, c.trigger), 1);
    EXPECT_EQ(al->First(Kind::Enter, c.trigger)->other, "Target");
    if (!c.trigger) {
        EXPECT_EQ(al->First(Kind::Enter)->points, 1);
    }
    EXPECT_NEAR(Body(atom)->velocity().x, 0.0f, 1e-5f) << "a moved body keeps its own velocity";
}

// StaticWall has no body component at all and StaticBody has one of static type; the atom must
// meet both alike.
INSTANTIATE_TEST_SUITE_P(Targets, MovedAtomMeets,
                         ::testing::Values(TargetCase{"StaticWall", std::nullopt, false},
                                           TargetCase{"StaticBody", RigidbodyType2D::Static, false},
                                           TargetCase{"Dynamic", RigidbodyType2D::Dynamic, false},
                                           TargetCase{"Kinematic", RigidbodyType2D::Kinematic, false},
                                           TargetCase{"StaticTrigger", std::nullopt, true},
                                           TargetCase{"DynamicTrigger", RigidbodyType2D::Dynamic, true},
                                           TargetCase{"KinematicTrigger", RigidbodyType2D::Kinematic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
    const char* name;
    RigidbodyType2D type;
    float gravityScale, drag;
};

class MovePosition : public MotionTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovePosition, ReachesTheTargetInOneStep) {
    const MoveCase& c = GetParam();
    GameObject* go = Ball("Mover", {0, 0}, 0.5f, c.type);
    Rigidbody2D* rb = Body(go);
    // Gravity and drag must not disturb a pending move: the case that has both still has to land
    // exactly on the target with zero velocity.
    rb->SetGravityScale(c.gravityScale);
    rb->SetDrag(c.drag);
    rb->SetVelocity({0, 0});
    rb->MovePosition({1.0f, 0.5f});
    rb->MoveRotation(30.0f);
    Step();
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-2f);
    EXPECT_NEAR(Pos(go).x, 1.0f, 1e-4f) << "the transform follows";
    EXPECT_NEAR(go->transform().eulerAngles().z, 30.0f, 1e-2f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 1e-5f);
    Step();
    // Only x is checked after the second step, since the dynamic case with gravity starts to fall
    // once its move is done.
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f) << "no move pending: it stays";
}

INSTANTIATE_TEST_SUITE_P(Bodies, MovePosition,
                         ::testing::Values(MoveCase{"Dynamic", RigidbodyType2D::Dynamic, 0, 0},
                                           MoveCase{"DynamicWithGravityAndDrag", RigidbodyType2D::Dynamic, 1,
                                                    2},
                                           MoveCase{"Kinematic", RigidbodyType2D::Kinematic, 1, 0},
                                           MoveCase{"Static", RigidbodyType2D::Static, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, StepWritesBodiesBackAndCodeMovesTeleport) {
    GameObject* go = Box("Crate", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(go);
    Step(10);
    // Ten steps at 50 Hz are 0.2 seconds, so the speed reached is about 1.96 downwards.
    float t = 10 * Time::fixedDeltaTime();
    EXPECT_NEAR(rb->velocity().y, -9.81f * t, 1e-3f);
    EXPECT_FLOAT_EQ(Pos(go).y, rb->position().y);
    // The exact drop would be half of g * t * t, about 0.196; the factor 0.4 leaves room for the
    // error of stepping.
    EXPECT_LT(Pos(go).y, 10.0f - 0.4f * 9.81f * t * t);

    // A code move teleports the body and keeps its velocity.
    glm::vec2 v = rb->velocity();
    go->transform().SetPosition({5, 20, 0});
    Step();
    EXPECT_NEAR(rb->position().x, 5.0f, 1e-5f);
    // The step first changes the velocity and then moves the body with the new value. From v.y =
    // -1.962 it goes to -2.158, and the body ends 0.043 below 20.
    EXPECT_NEAR(rb->position().y, 20.0f + (v.y - 9.81f * Time::fixedDeltaTime()) * Time::fixedDeltaTime(),
                1e-4f);
    EXPECT_NEAR(rb->velocity().y, v.y - 9.81f * Time::fixedDeltaTime(), 1e-4f);

    // The world's gravity is the world's own.
    world().SetGravity({0, 0});
    v = rb->velocity();
    Step();
    EXPECT_FLOAT_EQ(rb->velocity().y, v.y);
}

TEST_F(MotionTest, ASpinningBodyTurnsItsTransformUnlessRotationIsFrozen) {
    GameObject* spinner = Ball("Spinner", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    GameObject* frozen = Ball("Frozen", {3, 0}, 0.5f, RigidbodyType2D::Dynamic);
    for (GameObject* g : {spinner, frozen}) {
        Body(g)->SetGravityScale(0.0f);
        Body(g)->SetAngularVelocity(90.0f);
    }
    // Set after the spin, so freezing has to stop a body that is already turning.
    Body(frozen)->SetFreezeRotation(true);
    Step(50);
    // 50 steps are one second, so 90 degrees without drag; the tolerance accepts from 80.5 to
    // 90.5.
    EXPECT_NEAR(spinner->transform().eulerAngles().z, 90.0f * 0.95f, 5.0f)
        << "angular drag slows it a little";
    EXPECT_NEAR(frozen->transform().eulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(MotionTest, GrowingWhileTouchingKeepsTheContact) {
    Box("Floor", {0, 0}, {10, 1});
    GameObject* atom = Ball("Atom", {0, 1.0f}, 0.5f, RigidbodyType2D::Dynamic);
    ContactLog* al = Log(atom);
    Step(5);
    ASSERT_EQ(al->Count(Kind::Enter), 1);
    // The radius grows from 0.5 to 0.75, which sinks the atom 0.25 into the floor. The 20 steps
    // below give the solver time to push it out, and the contact must last throughout.
    atom->transform().SetLocalScale(glm::vec3(1.5f));
    Step(20);
    EXPECT_EQ(al->Count(Kind::Exit), 0);
    EXPECT_EQ(al->Count(Kind::Enter), 1);
    EXPECT_NEAR(Pos(atom).y, 0.5f + 0.75f, 0.03f) << "pushed up by its larger radius";
    EXPECT_NEAR(Body(atom)->mass(), glm::pi<float>() * 0.75f * 0.75f, 1e-3f) << "the mass grows with it";
}

TEST_F(MotionTest, ColliderOnAChildIsAShapeOfTheParentsBody) {
    GameObject* parent = Place("Cart", {0, 5});
    auto* rb = parent->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    GameObject* child = s.CreateObject("Wheel", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    auto* wheel = child->AddComponent<CircleCollider2D>(0.25f);
    EXPECT_EQ(wheel->attachedRigidbody(), rb);
    // The collider joins the body of its parent instead of getting one of its own, which is why
    // the world holds a single body.
    EXPECT_EQ(rb->attachedColliderCount(), 1);
    EXPECT_EQ(world().bodyCount(), 1);

    rb->SetVelocity({2, 0});
    Step(10);
    // 2 units a second for 0.2 seconds is 0.4; the child keeps its local offset of 1 on top of
    // that.
    float x = 2.0f * 10 * Time::fixedDeltaTime();
    EXPECT_NEAR(Pos(child).x, x + 1.0f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({x + 1.0f, 5.0f}), wheel) << "the shape rides along with the body";

    // Without the body the collider stays in the world on a static body of its own.
    s.DestroyImmediate(rb);
    s.EndOfFrame();
    EXPECT_EQ(wheel->attachedRigidbody(), nullptr);
    EXPECT_TRUE(wheel->inSimulation());
    EXPECT_EQ(Physics2D::OverlapPoint({x + 1.0f, 5.0f}), wheel);
    // Still one, but a different body: the cart's is gone and the wheel's own has taken its place.
    EXPECT_EQ(world().bodyCount(), 1);
}

TEST_F(MotionTest, ABodyAddedAfterItsColliderTakesItOver) {
    GameObject* go = Box("Crate", {0, 5}, {1, 1});
    // The bare collider already has a static body, so the count is 1 before any Rigidbody2D
    // exists.
    ASSERT_EQ(world().bodyCount(), 1);
    auto* rb = go->AddComponent<Rigidbody2D>();
    EXPECT_EQ(world().bodyCount(), 1) << "the collider's static body made way";
    EXPECT_EQ(go->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    Step(5);
    EXPECT_LT(Pos(go).y, 5.0f);
}

TEST_F(MotionTest, DeactivatedBodyStopsAndResumesWhereCodePutIt) {
    GameObject* go = Ball("Ball", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    Body(go)->SetGravityScale(0.0f);
    Body(go)->SetVelocity({1, 0});
    Step(5);
    go->SetActive(false);
    // Moved while inactive: the body has to pick this position up on activation, before the next
    // step, or it would resume at its old place.
    go->transform().SetPosition({10, 0, 0});
    Step(5);
    EXPECT_FLOAT_EQ(Pos(go).x, 10.0f) << "an inactive body is out of the step";
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    go->SetActive(true);
    EXPECT_NEAR(Body(go)->position().x, 10.0f, 1e-5f);
    Step();
    EXPECT_NEAR(Pos(go).x, 10.0f + Time::fixedDeltaTime(), 1e-4f) << "it keeps its velocity";
}

struct MassCase {
    const char* name;
    bool circle;
    glm::vec2 size;  // radius in x for a circle
    float density;
    float setMass;  // <= 0: automatic
    float expect;
};

class Mass : public MotionTest, public ::testing::WithParamInterface<MassCase> {};

// The automatic mass is area times density: 2 * 1 * 1 = 2 for the box and pi * 1 * 1 * 2, about
// 6.28, for the circle. A mass that was set replaces it until automatic mass is switched on again.
TEST_P(Mass, ComesFromDensityUnlessSet) {
    const MassCase& c = GetParam();
    GameObject* go = c.circle ? Ball("M", {0, 0}, c.size.x, RigidbodyType2D::Dynamic)
                              : Box("M", {0, 0}, c.size, RigidbodyType2D::Dynamic);
    go->GetComponent<Collider2D>()->SetDensity(c.density);
    if (c.setMass > 0) Body(go)->SetMass(c.setMass);
    EXPECT_NEAR(Body(go)->mass(), c.expect, 1e-3f);
    // The mass holds when the shapes change.
    if (c.setMass > 0) {
        go->AddComponent<CircleCollider2D>(1.0f);
        EXPECT_NEAR(Body(go)->mass(), c.expect, 1e-3f);
        Body(go)->SetUseAutoMass(true);
        // The box alone would give 2, so a value above 3 shows that the added circle is counted.
        EXPECT_GT(Body(go)->mass(), 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Mass,
                         ::testing::Values(MassCase{"Box", false, {2, 1}, 1, 0, 2},
                                           MassCase{"DenseCircle", true, {1, 0}, 2, 0, 2 * glm::pi<float>()},
                                           MassCase{"SetMass", false, {2, 1}, 1, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, SleepAndWake) {
    GameObject* go = Ball("Ball", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(go);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Step(5);
    EXPECT_FLOAT_EQ(Pos(go).y, 0.0f) << "a sleeping body does not fall";
    // Gravity alone does not wake the body; it starts to fall only after this call.
    rb->WakeUp();
    Step(5);
    EXPECT_LT(Pos(go).y, 0.0f);
}

}  // namespace
}  // namespace physics_test
