// Contact reports: when they come, what they carry, and what a handler may do.
#include <stdexcept>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Builds small scenes of boxes and balls, steps the physics and checks the reports that ContactLog
// components record: their kind, the other object's name, contact points, normals and relative
// velocity. A log has to be attached before the step in which a contact starts, or it misses the
// enter. Plain stepping is enough where nothing is destroyed; Frame adds the end-of-frame
// destruction for tests in which objects leave the world. The parameterized fixtures derive from
// this one, and the components defined between the tests change the world, or throw, from inside a
// callback.
class ContactsTest : public PhysicsTest {
protected:
    // One frame's worth of the engine's physics: the fixed step, then the
    // end-of-frame destruction.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            s.FixedUpdate();
            s.EndOfFrame();
        }
    }
};

TEST_F(ContactsTest, FallingBoxEntersOnceStaysWhileRestingAndExitsWhenLifted) {
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    GameObject* crate = Box("Crate", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
    ContactLog* fl = Log(floor);
    ContactLog* cl = Log(crate);

    // Stepping stops with the step that brings the enter, so the counts and values below describe
    // exactly that step.
    ASSERT_TRUE(StepUntil([&] { return cl->Count(Kind::Enter) > 0; }));
    EXPECT_EQ(fl->Count(Kind::Enter), 1);
    EXPECT_EQ(cl->Count(Kind::Stay), 0) << "the step of the enter has no stay";
    const Report* e = cl->First(Kind::Enter);
    EXPECT_EQ(e->other, "Floor");
    EXPECT_EQ(e->points, 2) << "a box flat on a box touches at two points";
    EXPECT_NEAR(e->normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e->normal.y, 1.0f, 1e-4f) << "the crate's normal points from the floor to the crate";
    // The floor is 1 high and centred on 0, so its top face lies at 0.5.
    EXPECT_NEAR(e->point.y, 0.5f, 0.03f);
    // The relative velocity is the other object's minus the receiver's own. With the crate falling
    // at -v, the crate reads 0 - (-v) = +v and the floor reads -v.
    EXPECT_GT(e->relativeVelocity.y, 1.0f) << "the floor moves up relative to the falling crate";
    const Report* fe = fl->First(Kind::Enter);
    EXPECT_EQ(fe->other, "Crate");
    EXPECT_NEAR(fe->normal.y, -1.0f, 1e-4f);
    EXPECT_LT(fe->relativeVelocity.y, -1.0f);

    // It comes to rest and falls asleep; the contact goes on reporting.
    Step(50);
    EXPECT_TRUE(Body(crate)->IsSleeping());
    // Exactly one stay per step on each side: 50 steps give 50 stays, and those after the crate
    // fell asleep are among them.
    EXPECT_EQ(cl->Count(Kind::Stay), 50);
    EXPECT_EQ(fl->Count(Kind::Stay), 50);
    EXPECT_EQ(cl->Count(Kind::Enter), 1);
    EXPECT_EQ(cl->Count(Kind::Exit), 0);
    EXPECT_NEAR(Pos(crate).y, 1.0f, 0.03f) << "the transform follows the body onto the floor";

    crate->transform().SetPosition({0, 5, 0});
    // The move alone reports nothing; the exit comes with the next step.
    Step();
    EXPECT_EQ(cl->Count(Kind::Exit), 1);
    EXPECT_EQ(fl->Count(Kind::Exit), 1);
    EXPECT_EQ(fl->reports.back().points, 0) << "an exit carries no contact points";
    // In these few steps the crate falls by only about 0.1 from a height of 5, so it cannot land
    // again and add an enter.
    Step(5);
    EXPECT_EQ(cl->Count(Kind::Exit), 1);
    EXPECT_EQ(cl->Count(Kind::Enter), 1);
}

TEST_F(ContactsTest, BouncingBallAlternatesEnterAndExit) {
    Box("Floor", {0, 0}, {10, 1});
    GameObject* ball = Ball("Ball", {0, 3}, 0.5f, RigidbodyType2D::Dynamic);
    ball->GetComponent<CircleCollider2D>()->SetBounciness(0.8f);
    ContactLog* bl = Log(ball);

    Step(200);
    // Counts the open contacts. The checks compare the value before the change: an enter must find
    // 0 and leaves 1, an exit must find 1 and leaves 0, and a stay needs 1.
    int depth = 0;
    for (const Report& r : bl->reports) {
        if (r.kind == Kind::Enter) {
            EXPECT_EQ(depth++, 0) << "two enters without an exit between";
        } else if (r.kind == Kind::Exit) {
            EXPECT_EQ(depth--, 1) << "an exit without an enter";
        } else {
            EXPECT_EQ(depth, 1) << "a stay outside a contact";
        }
    }
    EXPECT_GE(bl->Count(Kind::Enter), 3) << "the ball bounces a few times";
    // One less than the enters, because the last contact may still be open when the steps run out.
    EXPECT_GE(bl->Count(Kind::Exit), 2);
}

struct WallCase {
    const char* name;
    // Unit vector from the ball towards the wall; positions, normals and velocities are derived
    // from it.
    glm::vec2 dir;
};

class BallHitsWall : public ContactsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(BallHitsWall, ReportsOnePointWithNormalsFacingEachSide) {
    glm::vec2 d = GetParam().dir;
    // The wall's near face lies 2 units from the ball's centre.
    GameObject* wall = Box("Wall", d * 3.0f, {2, 2});
    GameObject* ball = Ball("Ball", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    // Without gravity the path stays on the line along d, so the expected normals and velocities
    // have no sideways part.
    Body(ball)->SetGravityScale(0.0f);
    Body(ball)->SetVelocity(d * 6.0f);
    ContactLog* bl = Log(ball);
    ContactLog* wl = Log(wall);

    // The ball's surface has 2 - 0.5 = 1.5 units to go at speed 6, which takes 0.25 seconds or
    // about 13 steps at 50 Hz, well inside the limit of 50.
    ASSERT_TRUE(StepUntil([&] { return bl->Count(Kind::Enter) > 0; }, 50));
    const Report* b = bl->First(Kind::Enter);
    const Report* w = wl->First(Kind::Enter);
    // StepUntil proved only that the ball has an enter; the wall's must be checked before w is
    // used.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(b->points, 1);
    EXPECT_EQ(w->points, 1);
    EXPECT_NEAR(b->normal.x, -d.x, 1e-4f);
    EXPECT_NEAR(b->normal.y, -d.y, 1e-4f);
    EXPECT_NEAR(w->normal.x, d.x, 1e-4f);
    EXPECT_NEAR(w->normal.y, d.y, 1e-4f);
    EXPECT_NEAR(b->point.x, d.x * 2.0f, 0.03f);
    EXPECT_NEAR(b->point.y, d.y * 2.0f, 0.03f);
    // The full approach speed is expected, 0 - 6d, so the report carries the velocities from
    // before the collision changed them.
    EXPECT_NEAR(b->relativeVelocity.x, -6.0f * d.x, 1e-3f);
    EXPECT_NEAR(b->relativeVelocity.y, -6.0f * d.y, 1e-3f);
    EXPECT_NEAR(w->relativeVelocity.x, 6.0f * d.x, 1e-3f);
    EXPECT_NEAR(w->relativeVelocity.y, 6.0f * d.y, 1e-3f);
}

// The lambda turns the name field into the test's name, so the names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(FourWalls, BallHitsWall,
                         ::testing::Values(WallCase{"Right", {1, 0}}, WallCase{"Left", {-1, 0}},
                                           WallCase{"Top", {0, 1}}, WallCase{"Bottom", {0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, TriggerReportsEnterAndExitToBothSidesAndPushesNothing) {
    GameObject* lens = Box("Lens", {3, 0}, {1, 2});
    lens->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject* ball = Ball("Ball", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    Body(ball)->SetGravityScale(0.0f);
    Body(ball)->SetVelocity({6, 0});
    ContactLog* bl = Log(ball);
    ContactLog* ll = Log(lens);

    // The lens ends at x = 3.5, so the ball is clear of it once its centre passes 4. Running on to
    // 5 leaves room for the exit to be reported.
    ASSERT_TRUE(StepUntil([&] { return Pos(ball).x > 5.0f; }, 100));
    for (ContactLog* log : {bl, ll}) {
        EXPECT_EQ(log->Count(Kind::Enter, true), 1);
        EXPECT_EQ(log->Count(Kind::Exit, true), 1);
        EXPECT_GE(log->Count(Kind::Stay, true), 1);
        // Without the second argument Count looks at collision reports only, so this sum covers
        // the three kinds of those.
        EXPECT_EQ(log->Count(Kind::Enter) + log->Count(Kind::Stay) + log->Count(Kind::Exit), 0)
            << "a trigger makes no collision reports";
    }
    EXPECT_EQ(bl->First(Kind::Enter, true)->other, "Lens");
    EXPECT_EQ(ll->First(Kind::Enter, true)->other, "Ball");
    EXPECT_NEAR(Body(ball)->velocity().x, 6.0f, 1e-4f) << "the ball passes through unslowed";
}

struct LayerCase {
    const char* name;
    int ballLayer, floorLayer;
    bool floorIsTrigger;
    int ignoreA, ignoreB;  // -1: ignore nothing
    // The expected outcome: whether the pair reports an enter, as a collision or as a trigger.
    bool meet;
};

class LayerMatrix : public ContactsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrix, DecidesWhetherAPairMeets) {
    const LayerCase& c = GetParam();
    // Set before the objects exist, so an ignored pair does not meet even in the first step.
    if (c.ignoreA >= 0) Physics2D::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    GameObject* floor = Place("Floor", {0, 0});
    floor->SetLayer(c.floorLayer);
    floor->AddComponent<BoxCollider2D>(glm::vec2(10, 1))->SetIsTrigger(c.floorIsTrigger);
    GameObject* ball = Place("Ball", {0, 2});
    ball->SetLayer(c.ballLayer);
    ball->AddComponent<CircleCollider2D>(0.5f);
    ball->AddComponent<Rigidbody2D>();
    ContactLog* bl = Log(ball);

    // 60 steps are 1.2 seconds, enough to fall about 7 units. From a height of 2, a ball that
    // nothing stops ends far below the floor.
    Step(60);
    // Adds both kinds of enter, since the floor is a trigger in some cases.
    bool met = bl->Count(Kind::Enter) + bl->Count(Kind::Enter, true) > 0;
    EXPECT_EQ(met, c.meet);
    // A trigger does not hold the ball up, so its height says something only for a solid floor.
    // There a held ball rests near y = 1: 0.5 for the floor's top plus its radius.
    if (!c.floorIsTrigger) {
        EXPECT_EQ(Pos(ball).y > 0.0f, c.meet) << "an ignored floor lets the ball fall through";
    }
}

// The pair 8 and 9 is ignored in both orders to show that the matrix is symmetric. Ignoring 8 and
// 10 must leave it alone, and a layer can also ignore itself.
INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrix,
                         ::testing::Values(LayerCase{"NothingIgnored", 8, 9, false, -1, -1, true},
                                           LayerCase{"PairIgnored", 8, 9, false, 8, 9, false},
                                           LayerCase{"PairIgnoredTheOtherWayRound", 8, 9, false, 9, 8, false},
                                           LayerCase{"OtherPairIgnored", 8, 9, false, 8, 10, true},
                                           LayerCase{"OwnLayerIgnored", 8, 8, false, 8, 8, false},
                                           LayerCase{"TriggerIgnoredToo", 8, 9, true, 8, 9, false},
                                           LayerCase{"TriggerMet", 8, 9, true, -1, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, MatrixAndLayerChangesEndContactsThatExist) {
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    floor->SetLayer(9);
    // Starts 0.1 above its resting height of 1.0, so a short fall brings the first enter.
    GameObject* crate = Box("Crate", {0, 1.1f}, {1, 1}, RigidbodyType2D::Dynamic);
    crate->SetLayer(8);
    ContactLog* cl = Log(crate);
    ASSERT_TRUE(StepUntil([&] { return cl->Count(Kind::Enter) == 1; }));

    // The floor moves to a layer the crate's layer ignores.
    Physics2D::IgnoreLayerCollision(8, 10);
    // Asked with the layers swapped: one call sets both directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 8));
    // A cleared bit stands for an ignored layer; bit 10 belongs to layer 10.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1u << 10), 0u);
    Step(3);
    EXPECT_EQ(cl->Count(Kind::Exit), 0) << "a matrix change elsewhere leaves the pair alone";
    floor->SetLayer(10);
    Step();
    EXPECT_EQ(cl->Count(Kind::Exit), 1);

    // Back on its layer; then the matrix itself separates them.
    floor->SetLayer(9);
    // The crate has lost its support for a step and may have begun to sink. This puts it back at
    // its resting height, 0.5 + 0.5, so that it touches the floor again.
    crate->transform().SetPosition({0, 1.0f, 0});
    Step();
    // Fatal on failure, because the second exit below means nothing without a second enter.
    ASSERT_EQ(cl->Count(Kind::Enter), 2);
    Physics2D::IgnoreLayerCollision(9, 8);
    Step();
    EXPECT_EQ(cl->Count(Kind::Exit), 2);
    // 30 steps are 0.6 seconds, a fall of almost 1.8 units, which takes the crate from 1.0 to
    // below zero.
    Step(30);
    EXPECT_LT(Pos(crate).y, 0.0f) << "with the pair ignored the crate falls through";
}

// Does something to itself or to the other object on its first enter.
class ActOnEnter : public Component {
public:
    // Destroy leaves the object in the world until the end of the frame, while DestroyImmediate
    // takes it out inside the callback. Deactivating also acts at once but keeps the object.
    enum Act { DeactivateSelf, DestroySelf, DestroySelfNow, DeactivateOther, DestroyOther, DestroyOtherNow };
    Act act = DeactivateSelf;
    // When true only the first enter acts; when false each one does.
    bool once = true;
    int* enters = nullptr;  // outlives the component, which may destroy itself

    void OnCollisionEnter2D(const Collision2D& c) override {
        // The count goes up before the check, so enters that no longer act are counted as well.
        // The pointer has to be set before the first step.
        if (++*enters > 1 && once) return;
        // Scene and other object are fetched before the act, and no member is touched after the
        // switch, because DestroySelfNow may have ended this component by then.
        Scene* sc = scene();
        GameObject* other = c.gameObject();
        switch (act) {
            case DeactivateSelf:
                gameObject()->SetActive(false);
                break;
            case DestroySelf:
                sc->Destroy(gameObject());
                break;
            case DestroySelfNow:
                sc->DestroyImmediate(gameObject());
                break;
            case DeactivateOther:
                other->SetActive(false);
                break;
            case DestroyOther:
                sc->Destroy(other);
                break;
            case DestroyOtherNow:
                sc->DestroyImmediate(other);
                break;
        }
    }
};

struct ActCase {
    const char* name;
    ActOnEnter::Act act;
    // Also becomes the handler's once flag: leaving the world is done a single time, but acting on
    // the others has to be repeated for each of them.
    bool onSelf;
    int spokeEnters;  // acting on itself: how many spokes heard the hub arrive
};

class HandlerActs : public ContactsTest, public ::testing::WithParamInterface<ActCase> {};

// A hub starts touching three spokes in one step; its handler pulls objects
// out of the world while the rest of that step's reports are still queued.
TEST_P(HandlerActs, RemainingReportsStayConsistent) {
    const ActCase& c = GetParam();
    GameObject* hubObject = Ball("Hub", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    // Tells later whether the hub still exists; the raw pointer may dangle once the frames have
    // run.
    Ref<GameObject> hub(hubObject);
    Body(hubObject)->SetGravityScale(0.0f);
    int enters = 0;
    auto* actor = hubObject->AddComponent<ActOnEnter>();
    actor->act = c.act;
    actor->once = c.onSelf;
    actor->enters = &enters;
    ContactLog* hl = Log(hubObject);
    // Each spoke is 1 thick and 0.9 away, so its near face lies 0.4 from the hub's centre. The
    // hub's radius of 0.5 overlaps all three by 0.1, which makes every contact start in the first
    // step.
    std::vector<GameObject*> spokes = {Box("Left", {-0.9f, 0}, {1, 4}), Box("Right", {0.9f, 0}, {1, 4}),
                                       Box("Top", {0, 0.9f}, {4, 1})};
    std::vector<ContactLog*> logs;
    std::vector<Ref<GameObject>> refs;
    for (GameObject* g : spokes) {
        logs.push_back(Log(g));
        refs.emplace_back(g);
    }

    // The first frame brings the enters, and the others leave time for the exits that follow from
    // what the handler did.
    Frame(4);
    int spokeEnters = 0;
    for (size_t i = 0; i < spokes.size(); ++i) {
        // A spoke taken out of the world hears nothing more; the others must
        // have every enter they heard closed once the hub is gone.
        if (!refs[i] || !refs[i]->activeInHierarchy()) continue;
        spokeEnters += logs[i]->Count(Kind::Enter);
        bool hubThere = hub && hub->activeInHierarchy();
        // Enters without a matching exit: 1 while the hub still touches the spoke, 0 once it has
        // gone and the contact was closed.
        int open = logs[i]->Count(Kind::Enter) - logs[i]->Count(Kind::Exit);
        EXPECT_EQ(open, hubThere ? 1 : 0) << refs[i]->name();
    }
    if (c.onSelf) {
        // Holds for DestroySelf too: that hub stays in the world until the frame ends, so all
        // three spokes hear their enter, but its own handler is expected to run just once.
        EXPECT_EQ(enters, 1) << "the hub left after its first report";
        EXPECT_EQ(spokeEnters, c.spokeEnters) << "spokes whose enter came after the hub left hear nothing";
    } else {
        // Each of the three spokes is removed in turn, and each removal still has to give the hub
        // an exit, even where the spoke was destroyed.
        EXPECT_EQ(enters, 3);
        EXPECT_EQ(hl->Count(Kind::Enter), 3);
        EXPECT_EQ(hl->Count(Kind::Exit), 3) << "the hub hears every spoke go";
    }
}

// The last number is compared only for acts on the hub itself; the 0 of the other three cases is
// not read.
INSTANTIATE_TEST_SUITE_P(Acts, HandlerActs,
                         ::testing::Values(ActCase{"DeactivateSelf", ActOnEnter::DeactivateSelf, true, 1},
                                           ActCase{"DestroySelfNow", ActOnEnter::DestroySelfNow, true, 1},
                                           // Still in the world until the frame ends.
                                           ActCase{"DestroySelf", ActOnEnter::DestroySelf, true, 3},
                                           ActCase{"DeactivateOther", ActOnEnter::DeactivateOther, false, 0},
                                           ActCase{"DestroyOther", ActOnEnter::DestroyOther, false, 0},
                                           ActCase{"DestroyOtherNow", ActOnEnter::DestroyOtherNow, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, DeactivatedInItsOwnCallbackComesBackWhenReactivated) {
    GameObject* hub = Ball("Hub", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    Body(hub)->SetGravityScale(0.0f);
    int enters = 0;
    // Keeps the defaults, DeactivateSelf and once. The hub switches itself off at its first enter
    // but stays on when it is activated again below.
    hub->AddComponent<ActOnEnter>()->enters = &enters;
    ContactLog* left = Log(Box("Left", {-0.9f, 0}, {1, 4}));
    ContactLog* right = Log(Box("Right", {0.9f, 0}, {1, 4}));
    Frame(2);
    EXPECT_FALSE(hub->activeSelf());
    // The sum is checked because either side may be reported first.
    EXPECT_EQ(left->Count(Kind::Enter) + right->Count(Kind::Enter), 1);

    hub->SetActive(true);
    Frame(2);
    // The side that heard the first enter now has two and the other has one, so only the lower
    // bound is the same for both. The differences below show one open contact on each side.
    EXPECT_GE(left->Count(Kind::Enter), 1);
    EXPECT_GE(right->Count(Kind::Enter), 1);
    EXPECT_EQ(left->Count(Kind::Enter) - left->Count(Kind::Exit), 1);
    EXPECT_EQ(right->Count(Kind::Enter) - right->Count(Kind::Exit), 1);
}

struct DestroyCase {
    const char* name;
    bool destroyCrate;  // else the floor
};

class DestroyWhileTouching : public ContactsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyWhileTouching, TheSurvivorHearsOneExit) {
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    GameObject* crate = Box("Crate", {0, 1.0f}, {1, 1}, RigidbodyType2D::Dynamic);
    ContactLog* fl = Log(floor);
    ContactLog* cl = Log(crate);
    Frame(3);
    ASSERT_EQ(cl->Count(Kind::Enter), 1);
    // Taken before the destruction, so that the loss of exactly one body can be checked.
    int bodies = world().bodyCount();

    GameObject* doomed = GetParam().destroyCrate ? crate : floor;
    ContactLog* survivor = GetParam().destroyCrate ? fl : cl;
    Ref<GameObject> ref(doomed);
    s.Destroy(doomed);
    // Ends the frame without a physics step: object and body go now, and the survivor hears of it
    // in the next step.
    s.EndOfFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(world().bodyCount(), bodies - 1);
    Frame(3);
    EXPECT_EQ(survivor->Count(Kind::Exit), 1);
    // Also shows that no stay follows the exit.
    EXPECT_EQ(survivor->reports.back().kind, Kind::Exit);
    EXPECT_EQ(survivor->CountWith(GetParam().destroyCrate ? "Crate" : "Floor", Kind::Exit), 1)
        << "the exit still names the object that went";
    if (!GetParam().destroyCrate) {
        // With the three frames before, that is 23 steps or 0.46 seconds, a fall of about 1 unit
        // from y = 1.
        Frame(20);
        EXPECT_LT(Pos(crate).y, 0.5f) << "without its floor the crate falls";
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, DestroyWhileTouching,
                         ::testing::Values(DestroyCase{"Crate", true}, DestroyCase{"Floor", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, PooledObjectTakenBackInTheSameFrameHearsNoStaleExit) {
    ContactLog* wl = Log(Box("Wall", {1.0f, 0}, {1, 4}));
    // The wall's face is at x = 0.5 and the radius is 0.55, so the two overlap by 0.05 and touch
    // from the first step.
    GameObject* atom = Ball("Atom", {0, 0}, 0.55f, RigidbodyType2D::Dynamic);
    Body(atom)->SetGravityScale(0.0f);
    ContactLog* al = Log(atom);
    Frame(2);
    ASSERT_EQ(al->Count(Kind::Enter), 1);

    // Returned to the pool and handed out again far away, between two steps.
    atom->SetActive(false);
    atom->transform().SetPosition({-10, 0, 0});
    atom->SetActive(true);
    Frame();
    EXPECT_EQ(wl->Count(Kind::Exit), 1);
    // The two sides differ on purpose: the wall stayed active and must have its contact closed,
    // while the atom was deactivated and starts anew.
    EXPECT_EQ(al->Count(Kind::Exit), 0) << "the atom's new life has no contact to end";

    atom->transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(al->Count(Kind::Enter), 2);
    EXPECT_EQ(wl->Count(Kind::Enter), 2);
}

TEST_F(ContactsTest, DisablingAColliderEndsItsContactsAndEnablingRestoresThem) {
    ContactLog* wl = Log(Box("Wall", {1.0f, 0}, {1, 4}));
    GameObject* atom = Ball("Atom", {0, 0}, 0.55f, RigidbodyType2D::Dynamic);
    Body(atom)->SetGravityScale(0.0f);
    Frame(2);
    ASSERT_EQ(wl->Count(Kind::Enter), 1);
    auto* coll = atom->GetComponent<CircleCollider2D>();
    coll->SetEnabled(false);
    // The collider leaves the simulation at once, but the wall's exit is reported only with the
    // next step.
    EXPECT_FALSE(coll->inSimulation());
    Frame();
    EXPECT_EQ(wl->Count(Kind::Exit), 1);
    // Queries no longer find the collider either, although its object is still active at this
    // point.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    coll->SetEnabled(true);
    Frame();
    EXPECT_EQ(wl->Count(Kind::Enter), 2);
}

TEST_F(ContactsTest, TurningIntoATriggerWhileTouchingEndsTheCollisionForBothSides) {
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    GameObject* crate = Box("Crate", {0, 1.0f}, {1, 1}, RigidbodyType2D::Dynamic);
    // A trigger floor no longer holds the crate, so without this it would start to sink.
    Body(crate)->SetGravityScale(0.0f);
    ContactLog* fl = Log(floor);
    ContactLog* cl = Log(crate);
    Frame(2);
    ASSERT_EQ(cl->Count(Kind::Enter), 1);

    floor->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Frame();
    for (ContactLog* log : {fl, cl}) {
        // The exit of the collision and the enter of the trigger both arrive within the one frame
        // after the change.
        EXPECT_EQ(log->Count(Kind::Exit), 1);
        EXPECT_EQ(log->Count(Kind::Enter, true), 1);
    }
    EXPECT_EQ(fl->CountWith("Crate", Kind::Exit), 1);
}

TEST_F(ContactsTest, ChangingTheBodyTypeRestartsItsContacts) {
    ContactLog* fl = Log(Box("Floor", {0, 0}, {10, 1}));
    GameObject* crate = Box("Crate", {0, 1.0f}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(crate)->SetGravityScale(0.0f);
    ContactLog* cl = Log(crate);
    Frame(2);
    ASSERT_EQ(cl->Count(Kind::Enter), 1);

    // A kinematic body does not touch a static one at all.
    Body(crate)->SetBodyType(RigidbodyType2D::Kinematic);
    Frame(2);
    // Nothing has moved; the change of type alone ends the contact, and turning back to dynamic
    // below starts a new one.
    EXPECT_EQ(cl->Count(Kind::Exit), 1);
    EXPECT_EQ(fl->Count(Kind::Exit), 1);
    EXPECT_EQ(cl->Count(Kind::Enter), 1);
    Body(crate)->SetBodyType(RigidbodyType2D::Dynamic);
    Frame();
    EXPECT_EQ(cl->Count(Kind::Enter), 2);
    EXPECT_EQ(fl->Count(Kind::Enter), 2);
}

class ThrowOnEnter : public Component {
public:
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(ContactsTest, AThrowingHandlerDoesNotStopTheOthers) {
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    GameObject* crate = Box("Crate", {0, 1.2f}, {1, 1}, RigidbodyType2D::Dynamic);
    // Added before the log on the same object, so the log must still get its report after the
    // exception of a component beside it.
    crate->AddComponent<ThrowOnEnter>();
    ContactLog* cl = Log(crate);
    ContactLog* fl = Log(floor);
    ASSERT_TRUE(StepUntil([&] { return fl->Count(Kind::Enter) == 1; }));
    EXPECT_EQ(cl->Count(Kind::Enter), 1);
    Step(2);
    EXPECT_EQ(cl->Count(Kind::Stay), 2) << "later steps still report";
}

}  // namespace
}  // namespace physics_test
