// Layout groups place their children, fitters size their own rectangle,
// layout elements override what children ask for.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::ContentSizeFitter;
using engine::GridLayoutGroup;
using engine::LayoutElement;
using engine::RectOffset;
using engine::TextAnchor;
using glm::vec2;
using glm::vec4;

namespace uitest {
namespace {

// Builds a group with a few children under a canvas, lets a frame pass so that layout runs, and
// compares the resulting rectangles with boxes worked out by hand. Group and Kids make the
// objects, BoxIn turns world corners back into canvas units measured from the group's top left,
// and ExpectBox compares them. Settings made after the first frame are followed by another one
// before the boxes are read again. Table tests destroy their group after a case, so that the cases
// share only the canvas.
class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = NewCanvas();
    }
    // A group's rectangle anchored at the canvas's top left.
    engine::GameObject* Group(vec2 size) {
        // All anchors and the pivot are at the top left, so `size` is the rectangle's real size,
        // and it starts 40 units in from the left and the top.
        return Node("group", canvas->gameObject(), {{0, 1}, {0, 1}, {0, 1}, size, {40, -40}});
    }
    // Children that ask for a preferred size (and keep `own` as their own size).
    std::vector<engine::GameObject*> Kids(engine::GameObject* group, int n, vec2 preferred,
                                          vec2 own = {80, 40}) {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < n; ++i) {
            auto* k = Node("kid" + std::to_string(i), group,
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, own, {0, 0}});
            // The request is kept apart from the rectangle's own size, so a result of 100 x 50 or
            // 80 x 40 tells whether the group took control of the child.
            k->AddComponent<LayoutElement>()->SetPreferredSize(preferred.x, preferred.y);
            out.push_back(k);
        }
        return out;
    }
    // A child's box from the group's top left, y down, in canvas units.
    vec4 BoxIn(engine::GameObject* child, engine::GameObject* group) {
        glm::vec3 c[4], g[4];
        // Corners run from the bottom left by way of the top left to the top right, so index 1 is
        // the top left and 0 and 2 span the box.
        child->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        group->GetComponent<engine::RectTransform>()->GetWorldCorners(g);
        // World corners include the canvas scale; dividing by it gives back the units the expected
        // boxes are written in.
        float s = canvas->scaleFactor();
        // World y points up, so the child's top is subtracted from the group's top to get a
        // distance downwards.
        return {(c[1].x - g[1].x) / s, (g[1].y - c[1].y) / s, (c[2].x - c[0].x) / s, (c[2].y - c[0].y) / s};
    }
    static void ExpectBox(const vec4& got, const vec4& want) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 0.02f) << "component " << i;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupsPlaceTheirChildren) {
    struct Case {
        const char* name;
        bool control, expand, reverse;
        TextAnchor align;
        RectOffset padding;
        float firstFlexible;      // flexible width of the first child, -1 for none
        std::vector<vec4> boxes;  // x, y, width, height of each child
    };
    // The spare width shared by three children: 1000 - 2 * 10 of spacing - 3 * 100 preferred =
    // 680. An expanded child is 100 + 226.67 wide, and the second starts 10 further on, at 336.67.
    const float third = 680.0f / 3.0f;
    // Padding reads left, right, top, bottom. For the centred case the content is 3 * 100 + 2 * 10
    // = 320 wide, so x is 20 + (980 - 320) / 2 = 350 and y is 5 + (195 - 50) / 2 = 77.5. At the
    // bottom right the children keep 80 x 40, so the row starts at 1000 - 260 = 740. The one
    // flexible child gets all 680 spare units, which makes it 780 wide.
    const Case cases[] = {
        {"controlled and expanded",
         true,
         true,
         false,
         TextAnchor::UpperLeft,
         {},
         -1,
         {{0, 0, 100 + third, 200},
          {110 + third, 0, 100 + third, 200},
          {220 + 2 * third, 0, 100 + third, 200}}},
        {"controlled, packed to the top left",
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {20, 0, 5, 0},
         -1,
         {{20, 5, 100, 50}, {130, 5, 100, 50}, {240, 5, 100, 50}}},
        {"controlled, centred",
         true,
         false,
         false,
         TextAnchor::MiddleCenter,
         {20, 0, 5, 0},
         -1,
         {{350, 77.5f, 100, 50}, {460, 77.5f, 100, 50}, {570, 77.5f, 100, 50}}},
        {"children keep their size, bottom right",
         false,
         false,
         false,
         TextAnchor::LowerRight,
         {},
         -1,
         {{740, 160, 80, 40}, {830, 160, 80, 40}, {920, 160, 80, 40}}},
        {"reversed",
         true,
         false,
         true,
         TextAnchor::UpperLeft,
         {20, 0, 5, 0},
         -1,
         {{240, 5, 100, 50}, {130, 5, 100, 50}, {20, 5, 100, 50}}},
        {"the flexible child takes the spare room",
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {},
         1,
         {{0, 0, 780, 50}, {790, 0, 100, 50}, {900, 0, 100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* group = Group({1000, 200});
        auto* h = group->AddComponent<engine::HorizontalLayoutGroup>();
        h->SetSpacing(10);
        h->SetChildControl(c.control, c.control);
        h->SetChildForceExpand(c.expand, c.expand);
        h->SetReverseArrangement(c.reverse);
        h->SetChildAlignment(c.align);
        h->SetPadding(c.padding);
        auto kids = Kids(group, 3, {100, 50});
        // A negative number means no request, so only the last case touches the element, and there
        // the height is still left unset.
        if (c.firstFlexible >= 0)
            kids[0]->GetComponent<LayoutElement>()->SetFlexibleSize(c.firstFlexible, -1);
        Frames(1);
        for (size_t i = 0; i < kids.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectBox(BoxIn(kids[i], group), c.boxes[i]);
        }
        // Removed at once rather than at the end of a frame, so the next group is laid out alone.
        scene().DestroyImmediate(group);
    }
}

TEST_F(LayoutTest, VerticalGroupsStackAndLeaveOutWhatIgnoresThem) {
    auto* group = Group({300, 1000});
    auto* v = group->AddComponent<engine::VerticalLayoutGroup>();
    v->SetSpacing(5);
    // Child control is not set here, and the children still come out at their preferred 100 x 50,
    // so the group controls sizes by default.
    v->SetChildForceExpand(false, false);
    v->SetChildAlignment(TextAnchor::UpperCenter);
    auto kids = Kids(group, 4, {100, 50});
    Frames(1);
    // Centred across, x is (300 - 100) / 2 = 100. Down the column a child takes 50 + 5 = 55, which
    // puts the fourth at 165.
    ExpectBox(BoxIn(kids[0], group), {100, 0, 100, 50});
    ExpectBox(BoxIn(kids[1], group), {100, 55, 100, 50});
    ExpectBox(BoxIn(kids[3], group), {100, 165, 100, 50});

    kids[1]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    kids[2]->SetActive(false);
    Frames(1);
    // With one child ignored and another inactive, the fourth moves up to second place at 55.
    ExpectBox(BoxIn(kids[3], group), {100, 55, 100, 50});
    EXPECT_EQ(v->rectChildren().size(), 2u);
}

TEST_F(LayoutTest, GridsFillCellsFromTheirCorner) {
    struct Case {
        const char* name;
        vec2 size;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Constraint constraint;
        TextAnchor align;
        std::vector<vec2> cells;  // top left of each child
    };
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    // The cells are 100 wide and 10 apart. In a width of 250 two columns need 210 and fit, three
    // would need 320. Centred, a block of 320 x 210 in 500 x 400 starts at (90, 95). Starting from
    // the top right only reverses the order inside the block, which itself stays aligned to the
    // left, so the first cell is at 220. Two rows for five children come to three columns.
    const Case cases[] = {
        {"three columns",
         {1000, 1000},
         K::UpperLeft,
         C::FixedColumnCount,
         TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
        {"three columns from the top right",
         {1000, 1000},
         K::UpperRight,
         C::FixedColumnCount,
         TextAnchor::UpperLeft,
         {{220, 0}, {110, 0}, {0, 0}, {220, 110}, {110, 110}}},
        {"as many columns as fit",
         {250, 1000},
         K::UpperLeft,
         C::Flexible,
         TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
        {"three columns, centred",
         {500, 400},
         K::UpperLeft,
         C::FixedColumnCount,
         TextAnchor::MiddleCenter,
         {{90, 95}, {200, 95}, {310, 95}, {90, 205}, {200, 205}}},
        {"two rows",
         {1000, 1000},
         K::UpperLeft,
         C::FixedRowCount,
         TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* group = Group(c.size);
        auto* grid = group->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({10, 10});
        grid->SetStartCorner(c.corner);
        // The count means columns or rows depending on the constraint. The flexible case is given
        // 3 as well and still has to come out with two columns.
        grid->SetConstraint(c.constraint, c.constraint == C::FixedRowCount ? 2 : 3);
        grid->SetChildAlignment(c.align);
        auto kids = Kids(group, 5, {10, 10});
        Frames(1);
        for (size_t i = 0; i < kids.size(); ++i) {
            SCOPED_TRACE(i);
            // The cell size wins over both the children's preferred 10 x 10 and their own 80 x 40.
            ExpectBox(BoxIn(kids[i], group), {c.cells[i].x, c.cells[i].y, 100, 100});
        }
        scene().DestroyImmediate(group);
    }
}

TEST_F(LayoutTest, FittersSizeTheirRectangleToTheContent) {
    // A column whose height follows its children.
    auto* list = Group({300, 10});
    auto* v = list->AddComponent<engine::VerticalLayoutGroup>();
    v->SetSpacing(10);
    v->SetPadding({0, 0, 10, 10});
    v->SetChildForceExpand(true, false);
    auto* fit = list->AddComponent<ContentSizeFitter>();
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Kids(list, 4, {100, 50});
    Frames(1);
    auto* rt = list->GetComponent<engine::RectTransform>();
    // Four children of 50, three gaps of 10 and padding of 10 at top and bottom make 250.
    EXPECT_FLOAT_EQ(rt->size().y, 250);
    EXPECT_FLOAT_EQ(rt->size().x, 300);
    Kids(list, 1, {100, 50});
    Frames(1);
    // One more child adds its 50 and a gap of 10.
    EXPECT_FLOAT_EQ(rt->size().y, 310);

    // A grid of three columns asks for its rows.
    auto* gridObj = Group({10, 10});
    auto* grid = gridObj->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    auto* gfit = gridObj->AddComponent<ContentSizeFitter>();
    gfit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    gfit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Kids(gridObj, 5, {10, 10});
    Frames(1);
    // Three columns are 3 * 100 + 2 * 10 = 320 wide, and five children need two rows, 2 * 100 + 10
    // = 210.
    EXPECT_EQ(gridObj->GetComponent<engine::RectTransform>()->size(), vec2(320, 210));

    // A label as wide and tall as its text.
    auto* labelObj = Node("label", canvas->gameObject(), Area(0, 0, 10, 10));
    auto* label = labelObj->AddComponent<engine::Text>();
    label->SetText("short");
    auto* lfit = labelObj->AddComponent<ContentSizeFitter>();
    lfit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    lfit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames(1);
    vec2 shortSize = labelObj->GetComponent<engine::RectTransform>()->size();
    EXPECT_NEAR(shortSize.x, label->preferredWidth(), 1e-3);
    // Only a lower bound, as the exact line height depends on the font; it does show that the
    // starting 10 was replaced.
    EXPECT_GT(shortSize.y, 20);
    label->SetText("a good deal longer");
    Frames(1);
    vec2 longSize = labelObj->GetComponent<engine::RectTransform>()->size();
    EXPECT_GT(longSize.x, shortSize.x * 2);
    // The same height means the longer text stayed on one line: the label grew in width instead of
    // wrapping at its earlier size.
    EXPECT_FLOAT_EQ(longSize.y, shortSize.y);
}

TEST_F(LayoutTest, ElementsOverrideByPriority) {
    auto* group = Group({1000, 100});
    auto* h = group->AddComponent<engine::HorizontalLayoutGroup>();
    // Without expansion the child's width is just what it asks for, so the width shows whose
    // request won.
    h->SetChildForceExpand(false, false);
    auto* kid = Node("kid", group, Area(0, 0, 10, 10));
    auto* label = kid->AddComponent<engine::Text>();
    label->SetText("some words");
    Frames(1);
    float textWidth = label->preferredWidth();
    EXPECT_NEAR(BoxIn(kid, group).z, textWidth, 0.02f);
    auto* el = kid->AddComponent<LayoutElement>();
    // The -1 leaves the height unset; only the width is taken over from the text.
    el->SetPreferredSize(50, -1);
    Frames(1);
    EXPECT_NEAR(BoxIn(kid, group).z, 50, 0.02f);
    // A minimum above the preferred size wins.
    el->SetMinSize(70, -1);
    Frames(1);
    EXPECT_NEAR(BoxIn(kid, group).z, 70, 0.02f);
    el->SetEnabled(false);
    Frames(1);
    // With the element disabled, both its preferred 50 and its minimum 70 drop out, and the text's
    // own request counts again.
    EXPECT_NEAR(BoxIn(kid, group).z, textWidth, 0.02f);
}

}  // namespace
}  // namespace uitest
