/*
 * Exercises rf::UIList on a small engine scene: a list screen with a masked viewport, a content
 * rect and a horizontal ScrollRect. SetUp builds that scene and a template row inside the content,
 * and the tests feed rows through SetData and read back the items in listData. RowItem and RowList
 * record what the list calls on them, so the tests can check order and counts as well as the final
 * state. Layout, visibility messages and the jump need frames to pass, hence the Frames calls
 * between acting and checking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIList.h"

namespace screentest {
namespace {

using rf::Evts;

struct RowVo {
    int id = 0;
};

// Keeps the history of ids it was given, so a test can tell one SetData call from two. The destroy
// counter is static because it has to outlive the items it counts; SetUp resets it, as it would
// otherwise carry over between tests. The override does not write to model, which the refresh test
// relies on.
class RowItem : public rf::ListItem<RowVo> {
public:
    static inline int beforeDestroyCalls = 0;
    std::vector<int> shown;
    void SetData(const RowVo& d) override { shown.push_back(d.id); }
    void BeforeDestroy() override { ++beforeDestroyCalls; }
};

class RowList : public rf::UIList<RowVo, RowItem> {
public:
    int created = 0;
    // Runs for each new item. The expectation pins the order: the hook comes first, then the
    // item's first SetData, so a hook must not count on row data being there.
    void OnItemCtrlCreate(RowItem* item) override {
        ++created;
        EXPECT_TRUE(item->shown.empty());  // before its row
    }
};

constexpr const char* kRowRecipe = "Test/UI/Row";

class ListTest : public ScreenTest {
protected:
    RowList* list = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        RowItem::beforeDestroyCalls = 0;
        engine::Templates::Register(kRowRecipe, [](engine::GameObject* parent) {
            auto* go = engine::CreateUIObject("Row", parent);
            auto* rt = go->GetComponent<engine::RectTransform>();
            // Anchored at the content's left edge, like every row of the game's lists,
            // so a wider content area leaves the rows where they are.
            rt->SetAnchors({0, 0.5f}, {0, 0.5f});
            // The 200 width feeds the layout numbers below: with a gap of 10, one row takes up
            // 210.
            rt->SetSizeDelta({200, 100});
            go->AddComponent<RowItem>();
            return go;
        });
        list = NewScreen<RowList>("UI_List");
        auto* view = engine::CreateUIObject("Viewport", list->gameObject());
        viewport = view->GetComponent<engine::RectTransform>();
        viewport->SetSizeDelta({400, 300});
        view->AddComponent<engine::RectMask2D>();
        auto* contentObj = engine::CreateUIObject("Content", view);
        content = contentObj->GetComponent<engine::RectTransform>();
        // Both x anchors sit on the viewport's left edge, so the x size delta is the width itself,
        // and with a pivot x of 0 a wider content grows to the right. In y the anchors stretch, so
        // a delta of 0 gives the viewport's height.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({400, 0});
        content->SetAnchoredPosition({0, 0});
        scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        scroll->vertical = false;
        // Without inertia, and clamped to the content's bounds, the scroll position does not drift
        // after a test sets it.
        scroll->inertia = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        auto* tmpl = engine::Templates::Instantiate(kRowRecipe, contentObj);
        // The offset of 30 makes the template's position distinct from the origin, so the layout
        // test can tell that rows are placed relative to the template.
        tmpl->GetComponent<engine::RectTransform>()->SetAnchoredPosition({30, 0});
        list->ItemObjTemplate = tmpl->GetComponent<RowItem>();
        list->Init();
    }
    void TearDown() override {
        engine::Templates::Unregister(kRowRecipe);
        ScreenTest::TearDown();
    }
    static std::vector<RowVo> Rows(std::vector<int> ids) {
        std::vector<RowVo> out;
        for (int i : ids) out.push_back({i});
        return out;
    }
    // The template lives under the same content as its copies, so it has to be filtered out.
    // Passing true takes in inactive items as well, so a leftover that was merely hidden would
    // still be found.
    std::vector<RowItem*> LiveItems() {
        std::vector<RowItem*> out;
        for (auto* r : content->gameObject()->GetComponentsInChildren<RowItem>(true))
            if (r != list->ItemObjTemplate.get()) out.push_back(r);
        return out;
    }
};

TEST_F(ListTest, StartHidesTheTemplateAndFindsTheScrollView) {
    Frames(1);
    EXPECT_FALSE(list->ItemObjTemplate->gameObject()->activeSelf());
    EXPECT_EQ(list->scrollRect.get(), scroll);
}

TEST_F(ListTest, RowsAreCopiedFromTheTemplateInOrder) {
    int clicks = 0;
    RowVo clicked;
    list->SetData(Rows({7, 8, 9}), [&](engine::GameObject*, const std::string& id, const RowVo& m) {
        ++clicks;
        clicked = m;
        EXPECT_TRUE(id.empty());
    });
    ASSERT_EQ(list->listData.size(), 3u);
    EXPECT_EQ(list->created, 3);
    EXPECT_EQ(list->rectContent.get(), content);  // found through the scroll view
    for (size_t i = 0; i < 3; ++i) {
        RowItem* item = list->listData[i].get();
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item, list->ItemObjTemplate.get());
        EXPECT_TRUE(item->gameObject()->activeSelf());
        EXPECT_EQ(item->gameObject()->parent(), content->gameObject());
        // Comparing the whole history shows that each item got its row exactly once.
        EXPECT_EQ(item->shown, std::vector<int>{7 + static_cast<int>(i)});
        EXPECT_EQ(item->model.id, 7 + static_cast<int>(i));
    }
    // The click hands back the row of the item clicked: index 1 holds id 8.
    list->listData[1]->OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicked.id, 8);
}

// The width is the start length plus one row and one gap per item, the last item included: 50 + 3
// * (200 + 10) = 680, one row gives 260 and an empty list 50. Leftwards the gap is still added to
// the signed step, so rows move by -200 + 10 = -190, while the width stays 680.
TEST_F(ListTest, LayoutFollowsDirectionGapAndStartLength) {
    struct Case {
        rf::UIListDirCfg dir;
        int rows;
        std::vector<float> dx;
        float width;
    };
    const Case cases[] = {
        {rf::UIListDirCfg::Left2Right, 3, {0, 210, 420}, 680},
        {rf::UIListDirCfg::Right2Left, 3, {0, -190, -380}, 680},
        {rf::UIListDirCfg::Left2Right, 1, {0}, 260},
        {rf::UIListDirCfg::Left2Right, 0, {}, 50},
    };
    list->Offset = 10;
    list->startOffsetLen = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir) * 100 + c.rows);
        list->DirectCfg = c.dir;
        // The ids are all 1 since only the number of rows matters here.
        std::vector<int> ids(static_cast<size_t>(c.rows), 1);
        list->SetData(Rows(ids), nullptr);
        Frames(1);
        const glm::vec3 p = list->ItemObjTemplate->transform().localPosition();
        ASSERT_EQ(list->listData.size(), c.dx.size());
        for (size_t i = 0; i < c.dx.size(); ++i) {
            glm::vec3 q = list->listData[i]->transform().localPosition();
            EXPECT_FLOAT_EQ(q.x, p.x + c.dx[i]);
            EXPECT_FLOAT_EQ(q.y, p.y);
        }
        EXPECT_FLOAT_EQ(content->rect().width, c.width);
    }
}

TEST_F(ListTest, ASecondSetDataLeavesOnlyItsItems) {
    list->SetData(Rows({1, 2, 3}), nullptr);
    Frames(1);
    list->SetData(Rows({4, 5}), nullptr);
    // Checked before a frame passes, so BeforeDestroy has to run inside SetData. The frame after
    // it gives the old objects time to leave the hierarchy before LiveItems looks.
    EXPECT_EQ(RowItem::beforeDestroyCalls, 3);
    Frames(1);
    auto live = LiveItems();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->model.id, 4);
    EXPECT_EQ(live[1]->model.id, 5);
    list->Clear();
    Frames(1);
    EXPECT_TRUE(LiveItems().empty());
    EXPECT_TRUE(list->listData.empty());
    // Three from the replaced rows plus two from Clear.
    EXPECT_EQ(RowItem::beforeDestroyCalls, 5);
}

TEST_F(ListTest, RefreshShowsRowsOnTheItemsThere) {
    list->SetData(Rows({1, 2}), nullptr);
    RowItem* first = list->listData[0].get();
    // One row for two items updates the first and leaves the second in place; a refresh neither
    // adds nor removes items. More rows than items, as in the last line of the test, throws.
    list->RefreshDataBySort(Rows({9}));
    EXPECT_EQ(list->listData.size(), 2u);
    EXPECT_EQ(first->shown, (std::vector<int>{1, 9}));
    EXPECT_EQ(first->model.id, 1);  // the item's own SetData decides
    EXPECT_THROW(list->RefreshDataBySort(Rows({1, 2, 3})), std::out_of_range);
}

TEST_F(ListTest, WithoutComputingTheContentGetsASizeFitter) {
    list->computContentSize = false;
    list->SetData(Rows({1, 2}), nullptr);
    EXPECT_NE(content->GetComponent<engine::ContentSizeFitter>(), nullptr);
    // The second SetData has to reuse the fitter it finds, or the content would collect one per
    // call.
    list->SetData(Rows({1}), nullptr);
    EXPECT_EQ(content->gameObject()->GetComponents<engine::ContentSizeFitter>().size(), 1u);
}

TEST_F(ListTest, AListWithoutContentStillMakesItems) {
    // This screen has no scroll view, so there is nowhere to find a content rect; items are made
    // all the same and rectContent stays empty.
    RowList* bare = NewScreen<RowList>("UI_Bare");
    auto* tmplObj = engine::Templates::Instantiate(kRowRecipe, bare->gameObject());
    bare->ItemObjTemplate = tmplObj->GetComponent<RowItem>();
    bare->SetData(Rows({1, 2}), nullptr);
    EXPECT_EQ(bare->listData.size(), 2u);
    EXPECT_FALSE(bare->rectContent);
}

TEST_F(ListTest, PointOfInterestReportsItsVisibilityAndDrivesTheJumper) {
    auto* jumper = engine::CreateUIObject("Jumper", list->gameObject());
    list->POIJumper = jumper;
    list->SetData(Rows({1, 2, 3}), nullptr);
    RowItem* poi = list->listData[0].get();
    // Set after SetData, on a live item: the flag is picked up in the frames that follow.
    poi->IsPOI = true;
    Frames(3);
    EXPECT_EQ(poi->mask.get(), viewport->GetComponent<engine::RectMask2D>());
    auto seen = local.Of(Evts::MsgStr_UI_POI_CanSee);
    ASSERT_FALSE(seen.empty());
    ASSERT_TRUE(seen.back().item);
    EXPECT_EQ(seen.back().item->item, poi->gameObject());
    EXPECT_TRUE(seen.back().item->visible);
    EXPECT_TRUE(local.Of(Evts::MsgStr_UI_POI_InCanSee).empty());  // only the point of interest reports
    EXPECT_FALSE(jumper->activeSelf());
    EXPECT_EQ(list->POIObj.get(), poi->GetComponent<engine::RectTransform>());

    // Far outside the 400 wide viewport, so the visible state flips and the jumper shows up.
    poi->transform().SetLocalPosition({5000, 0, 0});
    Frames(3);
    auto gone = local.Of(Evts::MsgStr_UI_POI_InCanSee);
    ASSERT_FALSE(gone.empty());
    ASSERT_TRUE(gone.back().item);
    EXPECT_EQ(gone.back().item->item, poi->gameObject());
    EXPECT_FALSE(gone.back().item->visible);
    EXPECT_TRUE(jumper->activeSelf());
}

TEST_F(ListTest, JumpScrollsToThePointOfInterestOverHalfASecond) {
    // The content is 1200 wide in a 400 wide viewport, leaving 800 to scroll. The target 0.25
    // equals 300 / 1200, the point's x over the full content width. At 0.25 the content has moved
    // by 200, which puts the point 100 from the viewport's left edge.
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 1200);
    // No SetData runs in this test, so the content and the point of interest are handed to the
    // list directly.
    list->rectContent = content;
    auto* poiObj = engine::CreateUIObject("Poi", content->gameObject());
    poiObj->transform().SetLocalPosition({300, 0, 0});
    list->POIObj = poiObj->GetComponent<engine::RectTransform>();
    Frames(1);
    scroll->SetNormalizedPosition({0, 0});
    ASSERT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);

    list->OnClickPOIJumper(true);
    const float started = engine::Time::time();
    Frames(5);
    // Five frames in, the position must lie strictly between start and target, which rules out
    // both a jump and a scroll that never starts.
    const float mid = scroll->horizontalNormalizedPosition();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 0.25f);
    while (engine::Time::time() - started < 0.6f) Frames(1);
    Frames(2);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5f);

    scroll->SetNormalizedPosition({0, 0});
    // No frame passes before the check, so this path must set the position within the call.
    list->OnClickPOIJumper(false);  // at once
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5f);
}

}  // namespace
}  // namespace screentest
