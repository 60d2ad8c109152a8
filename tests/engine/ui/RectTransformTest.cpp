// Where rectangles land: anchors, pivot, size and position against a parent,
// how children follow a parent that changes, and how the Transform and the
// rectangle stay one.
#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"

using engine::RectTransform;
using glm::vec2;

namespace uitest {
namespace {

class RectTransformTest : public UiTest {
protected:
    // A 400 x 200 parent centred on the origin: its rectangle runs from
    // (-200, -100) to (200, 100) in world space.
    void SetUp() override {
        UiTest::SetUp();
        parent = Node("parent", nullptr, Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
    }
    RectTransform* Rt(engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
    static void ExpectCorners(RectTransform* rt, vec2 bottomLeft, vec2 topRight) {
        glm::vec3 c[4];
        rt->GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3);
        EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3);
        EXPECT_NEAR(c[2].x, topRight.x, 1e-3);
        EXPECT_NEAR(c[2].y, topRight.y, 1e-3);
    }
    engine::GameObject* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    struct Case {
        const char* name;
        Place place;
        vec2 size, bottomLeft, topRight;
    };
    const Case cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}},
         {100, 50},
         {-50, -25},
         {50, 25}},
        {"centred pivot at its corner",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}},
         {100, 50},
         {0, 0},
         {100, 50}},
        {"top left corner", {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}}, {100, 50}, {-190, 30}, {-90, 80}},
        {"bottom right corner",
         {{1, 0}, {1, 0}, {1, 0}, {60, 60}, {-5, 5}},
         {60, 60},
         {135, -95},
         {195, -35}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}},
         {380, 180},
         {-190, -90},
         {190, 90}},
        {"stretched across, pivot at the bottom",
         {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 40}, {0, 10}},
         {400, 40},
         {-200, 10},
         {200, 50}},
        {"anchors spread over the right half",
         {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {200, 200},
         {0, -100},
         {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = Rt(Node(c.name, parent, c.place));
        EXPECT_NEAR(rt->size().x, c.size.x, 1e-3);
        EXPECT_NEAR(rt->size().y, c.size.y, 1e-3);
        EXPECT_NEAR(rt->anchoredPosition().x, c.place.pos.x, 1e-3);
        EXPECT_NEAR(rt->anchoredPosition().y, c.place.pos.y, 1e-3);
        ExpectCorners(rt, c.bottomLeft, c.topRight);
        // rect() is the same box in the rectangle's own space, the pivot at the origin.
        engine::Rect r = rt->rect();
        EXPECT_NEAR(r.x, -c.place.pivot.x * c.size.x, 1e-3);
        EXPECT_NEAR(r.y, -c.place.pivot.y * c.size.y, 1e-3);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsNewSize) {
    auto* stretched = Rt(Node("stretched", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}}));
    auto* corner = Rt(Node("corner", parent, {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}}));
    auto* grandchild =
        Rt(Node("grandchild", stretched->gameObject(), {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5}}));

    Rt(parent)->SetSizeDelta({600, 400});

    ExpectCorners(stretched, {-290, -190}, {290, 190});
    ExpectCorners(corner, {240, 140}, {290, 190});
    ExpectCorners(grandchild, {-285, -185}, {-275, -175});
    EXPECT_EQ(corner->anchoredPosition(), vec2(-10, -10));

    // A new pivot moves the parent's box, and the children with it.
    Rt(parent)->SetPivot({0, 0});
    ExpectCorners(stretched, {10, 10}, {590, 390});
}

TEST_F(RectTransformTest, SizeAndOffsetSettersWorkWithAnyAnchors) {
    auto* rt = Rt(Node("child", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->size().x, 100);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);
    EXPECT_FLOAT_EQ(rt->size().y, 200);

    rt->Stretch(10);
    ExpectCorners(rt, {-190, -90}, {190, 90});
    rt->SetOffsetMin({20, 30});
    rt->SetOffsetMax({-40, -50});
    ExpectCorners(rt, {-180, -70}, {160, 50});
    EXPECT_EQ(rt->offsetMin(), vec2(20, 30));
    EXPECT_EQ(rt->offsetMax(), vec2(-40, -50));

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 15, 70);
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 185, 1e-3);
    EXPECT_NEAR(c[2].x - c[0].x, 70, 1e-3);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* rt = Rt(Node("child", parent, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {40, 40}, {-30, -30}}));
    // The pivot sits at the parent's top right corner plus the anchored position.
    EXPECT_EQ(rt->transform().localPosition(), glm::vec3(170, 70, 0));
    rt->transform().SetLocalPosition({150, 60, 0});
    EXPECT_EQ(rt->anchoredPosition(), vec2(-50, -40));
    // Scale and turn come from the Transform as well.
    rt->transform().SetLocalScale({2, 2, 1});
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x - c[0].x, 80, 1e-3);
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    rt->GetWorldCorners(c);
    // Turned a quarter to the left, the bottom left corner is now at the bottom right.
    EXPECT_NEAR(c[0].x, 150 + 40, 1e-3);
    EXPECT_NEAR(c[0].y, 60 - 40, 1e-3);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectangle) {
    auto* rt = Rt(Node("child", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20}, {50, 0}}));
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    vec2 local;
    ASSERT_TRUE(rt->ScreenPointToLocal({50, 40}, local));
    EXPECT_NEAR(local.x, 40, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    EXPECT_TRUE(rt->ContainsScreenPoint({50, 40}));
    EXPECT_FALSE(rt->ContainsScreenPoint({90, 0}));
    // Turned edge-on about y, nothing maps.
    rt->transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(rt->ScreenPointToLocal({50, 0}, local));
    EXPECT_FALSE(rt->ContainsScreenPoint({50, 0}));
}

TEST_F(RectTransformTest, ANewParentKeepsTheObjectWhereItIs) {
    auto* other =
        Node("other", nullptr, Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 1000}, {-500, -500}});
    auto* rt = Rt(Node("child", parent, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}}));
    ExpectCorners(rt, {-200, -100}, {-190, -90});
    rt->gameObject()->SetParent(other);
    ExpectCorners(rt, {-200, -100}, {-190, -90});
    // Measured from the new parent's bottom left now.
    EXPECT_EQ(rt->anchoredPosition(), vec2(300, 400));
    Rt(other)->SetSizeDelta({2000, 2000});
    ExpectCorners(rt, {-200, -100}, {-190, -90});
}

}  // namespace
}  // namespace uitest
