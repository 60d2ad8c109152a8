// The sizing behaviours: screen-width scaling, grids sized to their full
// rows, and rectangles that follow their label's preferred size.
#include "PresentationFixture.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/presentation/AutoSizeByScrenn.h"
#include "game/presentation/ContentSizeByGrid.h"
#include "game/presentation/ContentSizeByText.h"

namespace prestest {
namespace {

using engine::GameObject;

// The expected scale is the width divided by 1080, the same on the three axes: 720 gives 2/3 and
// 1440 gives 4/3.
TEST_F(PresentationTest, AutoSizeScalesWithTheScreenWidth) {
    struct Case {
        int width;
        float scale;
    };
    for (const Case& c :
         {Case{720, 2.0f / 3.0f}, Case{1080, 1.0f}, Case{540, 0.5f}, Case{1440, 4.0f / 3.0f}}) {
        SCOPED_TRACE(c.width);
        // Multiplying before dividing keeps the integer height exact: 720 * 16 / 9 is 1280, while
        // 16 / 9 first would give 1.
        engine::Screen::SetSize(c.width, c.width * 16 / 9);
        auto* go = GameObject::Create("scaled");
        go->AddComponent<rf::AutoSizeByScrenn>();
        Frames(1);
        EXPECT_NEAR(go->transform().localScale().x, c.scale, 1e-5);
        EXPECT_NEAR(go->transform().localScale().y, c.scale, 1e-5);
        EXPECT_NEAR(go->transform().localScale().z, c.scale, 1e-5);
    }
    // The screen size outlives the test and TearDown does not restore it, so the last case's 1440
    // would otherwise leak into later tests.
    engine::Screen::SetSize(540, 960);
}

TEST_F(PresentationTest, GridSizeCountsOnlyFullRows) {
    struct Case {
        int children;
        float width, height;
    };
    // Cells 100 x 50, gaps 10 x 5, padding 4 x 6, three columns:
    // width 3*100 + 2*10 + 4; height rows*50 + (rows-1)*5 + 6.
    const Case cases[] = {{3, 324, 56}, {5, 324, 56}, {6, 324, 111}, {8, 324, 111}, {9, 324, 166}};
    // Five children in three columns make one full row, so the height stays 50 + 6 = 56; the sixth
    // completes a second row, 2 * 50 + 5 + 6 = 111. The cases sit on both sides of that step.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.children << " children");
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* content = engine::CreateUIObject("content", canvas);
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
        auto* sizer = content->AddComponent<rf::ContentSizeByGrid>();
        // Padding is a total for each axis, added once and not per side.
        sizer->padding = {4, 6};
        for (int i = 0; i < c.children; ++i) engine::CreateUIObject("cell", content);
        Frames(3);
        glm::vec2 size = content->GetComponent<engine::RectTransform>()->sizeDelta();
        EXPECT_FLOAT_EQ(size.x, c.width);
        EXPECT_FLOAT_EQ(size.y, c.height);
        // Removes the canvas with its children at once, so the next case starts without the
        // previous layout in the scene.
        scene().DestroyImmediate(canvas);
    }
}

// The grid sits on a sibling that has no children, while the cells are under the holder. The
// settings therefore come from the assigned grid and the count from the sizer's own object: four
// cells in two columns make two rows, 2 * 40 = 80 both ways.
TEST_F(PresentationTest, GridSizeUsesTheGridItIsGiven) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* holder = engine::CreateUIObject("holder", canvas);
    auto* other = engine::CreateUIObject("grid", canvas);
    auto* grid = other->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({40, 40});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 2);
    auto* sizer = holder->AddComponent<rf::ContentSizeByGrid>();
    sizer->grid = grid;
    for (int i = 0; i < 4; ++i) engine::CreateUIObject("cell", holder);
    Frames(3);
    EXPECT_EQ(holder->GetComponent<engine::RectTransform>()->sizeDelta(), glm::vec2(80, 80));
}

TEST_F(PresentationTest, TextSizeFollowsThePreferredSize) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* label = engine::CreateUIObject("label", canvas);
    auto* text = label->AddComponent<engine::RichText>();
    text->SetFontSize(40);
    text->SetText("锻造");
    label->AddComponent<rf::ContentSizeByText>();
    auto* rt = label->GetComponent<engine::RectTransform>();
    Frames(1);
    glm::vec2 shortSize = rt->sizeDelta();
    // Comparing with the label's own measurements avoids fixing font-dependent numbers; the lower
    // bounds below rule out a match between two zero sizes.
    EXPECT_NEAR(shortSize.x, text->preferredWidth(), 0.01f);
    EXPECT_NEAR(shortSize.y, text->preferredHeight(), 0.01f);
    EXPECT_GT(shortSize.x, 40.0f);
    EXPECT_GT(shortSize.y, 30.0f);

    text->SetText("锻造<color=#ffcc00>光之戒指</color>");
    Frames(1);
    // Six visible characters against two should come to about three times the width, so a factor
    // of two leaves room for differing glyph widths.
    EXPECT_GT(rt->sizeDelta().x, shortSize.x * 2);
    EXPECT_NEAR(rt->sizeDelta().y, shortSize.y, 1.0f);  // still one line

    text->SetText("第一行\n第二行");
    Frames(1);
    // The factor is a little under two because line spacing need not double the height exactly.
    EXPECT_GT(rt->sizeDelta().y, shortSize.y * 1.8f);
}

}  // namespace
}  // namespace prestest
