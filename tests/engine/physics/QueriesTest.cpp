// Ray casts and point/circle queries: masks, triggers and rays that start
// inside a collider.
#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Each bit must match the layer number the fixture passes to On: Home sits on layer 11, so its
// mask is 1u << 11. Change one and the other has to follow.
constexpr uint32_t kHome = 1u << 11, kSensor = 1u << 10, kNear = 1u << 8, kFar = 1u << 9;

// Along +x from the origin: a circle around the origin, a thin trigger, a
// near box and a far box, each on its own layer.
class QueriesTest : public PhysicsTest {
protected:
    // The gaps between the shapes keep the hit order clear: Home ends at x = 1, Sensor starts at
    // 1.5 - 0.25 = 1.25, Near at 2.5 and Far at 5.5. The order of creation matters too, because
    // the overlap tests expect the newest collider first.
    QueriesTest() {
        On(11, Ball("Home", {0, 0}, 1.0f));          // contains the origin
        On(10, Box("Sensor", {1.5f, 0}, {0.5f, 2}))  // face at x = 1.25
            ->GetComponent<BoxCollider2D>()
            ->SetIsTrigger(true);
        On(8, Box("Near", {3, 0}, {1, 1}));  // face at x = 2.5
        On(9, Box("Far", {6, 0}, {1, 1}));   // face at x = 5.5
    }
    static GameObject* On(int layer, GameObject* go) {
        go->SetLayer(layer);
        return go;
    }
    // A null collider becomes an empty name, so a miss can be compared with an expected "" like
    // any other result.
    static std::string NameOf(const Collider2D* c) { return c ? c->gameObject()->name() : ""; }
};

struct RayCase {
    const char* name;
    glm::vec2 origin, dir;
    float distance;
    uint32_t mask;
    bool startInColliders, hitTriggers;
    const char* expect;  // "" for no hit
    float expectDistance;
    glm::vec2 expectNormal;
};

class Raycast : public QueriesTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycast, FindsTheNearestAcceptedCollider) {
    const RayCase& c = GetParam();
    // Both settings are set for every case, so no row depends on the defaults or on the row before
    // it.
    Physics2D::SetQueriesStartInColliders(c.startInColliders);
    Physics2D::SetQueriesHitTriggers(c.hitTriggers);
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
    EXPECT_EQ(NameOf(hit.collider), c.expect);
    EXPECT_EQ(static_cast<bool>(hit), *c.expect != '\0');
    // A miss has nothing to measure. Leaving here also keeps the zero direction case away from the
    // normalize below, which would divide by zero.
    if (!hit) return;
    EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f);
    // The fraction is relative to the ray's length, not to the direction's. In
    // LongDirectionIsNormalised the hit is 2.5 units along a ray of 4, so 0.625, although the
    // direction is 5 long.
    EXPECT_NEAR(hit.fraction, c.expectDistance / c.distance, 1e-5f);
    EXPECT_NEAR(hit.normal.x, c.expectNormal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.expectNormal.y, 1e-4f);
    glm::vec2 along = c.origin + glm::normalize(c.dir) * c.expectDistance;
    EXPECT_NEAR(hit.point.x, along.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, along.y, 1e-4f);
}

constexpr uint32_t kAll = Physics2D::AllLayers;
// A ray starting inside Home reports distance 0 and a normal facing back along the ray; with that
// setting off, leaving through Home's edge is no hit either, as NothingBehind shows. From above,
// the ray goes from y = 4 to Near's top at 0.5, which makes 3.5. From x = -3 it meets Home's edge
// at -1 after 2 units. TooShort ends at x = 2, before Near's face at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Raycast,
    ::testing::Values(
        RayCase{"StartsInsideReported", {0, 0}, {1, 0}, 10, kAll, true, true, "Home", 0, {-1, 0}},
        RayCase{"StartsInsideSkipped", {0, 0}, {1, 0}, 10, kAll, false, true, "Sensor", 1.25f, {-1, 0}},
        RayCase{"TriggersSkipped", {0, 0}, {1, 0}, 10, kAll, false, false, "Near", 2.5f, {-1, 0}},
        RayCase{"MaskPassesOverNear", {0, 0}, {1, 0}, 10, kFar, true, true, "Far", 5.5f, {-1, 0}},
        RayCase{"InsideButMaskedOut", {0, 0}, {1, 0}, 10, kNear | kFar, true, true, "Near", 2.5f, {-1, 0}},
        RayCase{"TooShort", {0, 0}, {1, 0}, 2, kNear, true, true, "", 0, {0, 0}},
        RayCase{"LongDirectionIsNormalised", {0, 0}, {5, 0}, 4, kNear, true, true, "Near", 2.5f, {-1, 0}},
        RayCase{"NothingBehind", {0, 0}, {-1, 0}, 10, kAll, false, true, "", 0, {0, 0}},
        RayCase{"ZeroDirection", {-5, 0}, {0, 0}, 10, kAll, true, true, "", 0, {0, 0}},
        RayCase{"FromAboveOntoTheTop", {3, 4}, {0, -1}, 10, kAll, false, true, "Near", 3.5f, {0, 1}},
        RayCase{"FromOutsideOntoTheCircle", {-3, 0}, {1, 0}, 10, kAll, true, true, "Home", 2.0f, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, RaycastAllListsEveryHitNearestFirst) {
    // Runs on the settings the fixture reset, under which triggers and the collider around the
    // origin both count.
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, kAll);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(NameOf(h.collider));
    EXPECT_EQ(names, (std::vector<std::string>{"Home", "Sensor", "Near", "Far"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[3].distance, 5.5f, 1e-4f);

    Physics2D::SetQueriesStartInColliders(false);
    Physics2D::SetQueriesHitTriggers(false);
    names.clear();
    for (auto& h : Physics2D::RaycastAll({0, 0}, {1, 0}, 10, kAll)) names.push_back(NameOf(h.collider));
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Far"}));
}

TEST_F(QueriesTest, DefaultMaskLeavesOutTheIgnoreRaycastLayer) {
    // The box's left face is at x = -3.5 and the ray ends at -6 + 2.8 = -3.2, so it enters Screen
    // but stops well before Home's edge at -1. Only the mask can decide between a hit and a miss.
    On(2, Box("Screen", {-3, 0}, {1, 1}));
    EXPECT_FALSE(Physics2D::Raycast({-6, 0}, {1, 0}, 2.8f));
    EXPECT_EQ(NameOf(Physics2D::Raycast({-6, 0}, {1, 0}, 2.8f, Physics2D::AllLayers).collider), "Screen");
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0}), nullptr);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({-3, 0}, Physics2D::AllLayers)), "Screen");
}

struct PointCase {
    const char* name;
    glm::vec2 point;
    uint32_t mask;
    bool hitTriggers;
    const char* expect;
};

class OverlapPoint : public QueriesTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(OverlapPoint, IsAPlainPointTestWhateverTheRaySetting) {
    const PointCase& c = GetParam();
    Physics2D::SetQueriesHitTriggers(c.hitTriggers);
    // Most of the points that should be found lie well inside a shape, so they would vanish in the
    // second pass if the ray setting applied to point queries.
    for (bool startInside : {true, false}) {
        Physics2D::SetQueriesStartInColliders(startInside);
        EXPECT_EQ(NameOf(Physics2D::OverlapPoint(c.point, c.mask)), c.expect)
            << "startInColliders " << startInside;
    }
}

// The circle cases straddle radius 1: (0.7, 0.7) is about 0.99 from the centre, while (0.75, 0.75)
// is about 1.06 away yet still within the circle's bounding square. Near's top is at y = 0.5,
// between 0.45 and 0.55.
INSTANTIATE_TEST_SUITE_P(Cases, OverlapPoint,
                         ::testing::Values(PointCase{"InsideBox", {3, 0.45f}, kAll, true, "Near"},
                                           PointCase{"JustOutsideBox", {3, 0.55f}, kAll, true, ""},
                                           PointCase{"InsideCircle", {0.7f, 0.7f}, kAll, true, "Home"},
                                           PointCase{
                                               "OutsideCircleInsideItsBox", {0.75f, 0.75f}, kAll, true, ""},
                                           PointCase{"MaskedOut", {3, 0}, kFar, true, ""},
                                           PointCase{"Trigger", {1.5f, 0.9f}, kAll, true, "Sensor"},
                                           PointCase{"TriggerSkipped", {1.5f, 0.9f}, kAll, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, OverlapPointPrefersTheNewestAndSkipsWhatLeftTheWorld) {
    // Lies wholly within Home and is created after it, so both contain the origin and only their
    // order decides which is returned.
    GameObject* inner = Ball("Inner", {0, 0}, 0.2f);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Inner");
    auto all = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(NameOf(all[1]), "Home");

    // Switching off the object and switching off just its collider must each take it out of
    // queries at once, with no step in between.
    inner->SetActive(false);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Home");
    inner->SetActive(true);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Inner");
    inner->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "Home");
}

TEST_F(QueriesTest, QueriesSeeWhereCodeMovedAnObjectBeforeTheNextStep) {
    GameObject* near = s.Find("Near");
    // No step follows, so the query itself has to pick up the new position. The box now spans y
    // from 4.5 to 5.5, which gives the distance of 4.5 from y = 0.
    near->transform().SetPosition({3, 5, 0});
    EXPECT_EQ(NameOf(Physics2D::Raycast({3, 0}, {0, 1}, 10, kNear).collider), "Near");
    EXPECT_NEAR(Physics2D::Raycast({3, 0}, {0, 1}, 10, kNear).distance, 4.5f, 1e-4f);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 5})), "Near");

    // Without the sync the bodies stay where the last step left them.
    Physics2D::SetAutoSyncTransforms(false);
    // The transform is now at y = -5 while queries still find the box at 5; the step below carries
    // the move over.
    near->transform().SetPosition({3, -5, 0});
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, 5})), "Near");
    Step();
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3, -5})), "Near");
}

TEST_F(QueriesTest, ScaleAppliesToTheShapes) {
    GameObject* big = Ball("Big", {0, 10}, 0.5f);
    // A circle cannot stretch, so radius 0.5 times the larger scale 2 gives 1. It reaches up to y
    // = 11, between the two points tested.
    big->transform().SetLocalScale({2, 1, 1});
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 10.9f})), "Big") << "the larger scale sets the radius";
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 11.1f})), "");

    GameObject* slab = Box("Slab", {10, 0}, {1, 1});
    slab->transform().SetLocalScale({4, 0.5f, 1});
    // Scaled to 4 by 0.5 and then turned a quarter, the slab covers y from -2 to 2 and x from 9.75
    // to 10.25.
    slab->transform().SetEulerAngles({0, 0, 90});
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10, 1.9f})), "Slab") << "turned upright: 4 tall";
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10.3f, 0})), "");

    // An offset is scaled and turned with the object.
    auto* box = slab->GetComponent<BoxCollider2D>();
    // The offset 0.5 is scaled by 4 to 2 and turned from x to y, so the box now covers y from 0 to
    // 4. The point at -1.9 was inside before and no longer is.
    box->SetOffset({0.5f, 0});
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10, 3.9f})), "Slab");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10, -1.9f})), "");
}

TEST_F(QueriesTest, OverlapCircleFindsWhatTheCircleTouches) {
    // The centre is 0.7 above Near's top at y = 0.5, so radius 0.8 reaches it and 0.6 does not.
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({3, 1.2f}, 0.8f, kAll)), "Near");
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({3, 1.2f}, 0.6f, kAll)), "");
    // Sensor's edge is 0.25 away, Near's 0.5 and Home's 1.0, so Home stays out. Sensor is the
    // closer one but comes second, which shows the list is not sorted by distance.
    auto all = Physics2D::OverlapCircleAll({2, 0}, 0.8f, kAll);
    std::vector<std::string> names;
    for (auto* c : all) names.push_back(NameOf(c));
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Sensor"})) << "newest first";
}

TEST_F(QueriesTest, ClosestPointOfACollider) {
    auto* near = s.Find("Near")->GetComponent<BoxCollider2D>();
    // From the origin the nearest spot is on the left face, at x = 3 - 0.5 = 2.5.
    glm::vec2 p = near->ClosestPoint({0, 0});
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    p = near->ClosestPoint({3.1f, 0.2f});
    EXPECT_FLOAT_EQ(p.x, 3.1f) << "a point inside is its own closest point";
    auto* home = s.Find("Home")->GetComponent<CircleCollider2D>();
    p = home->ClosestPoint({0, 3});
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    // The distances from the centre are about 0.71 and 1.13, on either side of radius 1.
    EXPECT_TRUE(home->OverlapPoint({0.5f, 0.5f}));
    EXPECT_FALSE(home->OverlapPoint({0.8f, 0.8f}));
}

TEST_F(QueriesTest, NoWorldMeansNoHits) {
    Scene other("empty");
    Scene* was = Scene::Active();
    // The queries below aim at places where the fixture's own scene would return Home and Near, so
    // a hit would mean the wrong scene was asked.
    Scene::SetActive(&other);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}).empty());
    // Puts the fixture's scene back before the local one is destroyed, so the active scene does
    // not point at a dead object. The checks above are EXPECT, not ASSERT, so a failed one still
    // gets here.
    Scene::SetActive(was);
}

}  // namespace
}  // namespace physics_test
