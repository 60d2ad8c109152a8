// The shop's rows and purchases, and a bought part on the board dragged by
// the mouse through the editor, which leaves the board to the pointer.
#include <string>

#include "EditorFixture.h"
#include "engine/input/Input.h"
#include "engine/input/PointerQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "framework/bus/Evts.h"
#include "framework/ui/URIHelper.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/furnace/RongLuObjDBVo.h"
#include "game/screens/UICtrl_Editor.h"
#include "game/screens/UICtrl_Shop.h"
#include "game/screens/UIItem_Model.h"
#include "game/screens/UITipesUrl.h"
#include "game/services/ModelService.h"

namespace editortest {
namespace {

using rf::Evts;
using rf::ItemID;

class ShopScreen : public EditorScreens {
protected:
    // The ASSERT leaves this helper only, so a test that calls it runs on even when the shop did
    // not open.
    void OpenShop() {
        Exec("UI://UI_Shop/Open");
        ASSERT_TRUE(shop->IsShow());
    }
    // Scrolls the card into view, taps its buy button and lets the furnace hear of it.
    void BuyByTap(const std::string& id) {
        // The card is looked up by id at each purchase, so no pointer is kept from an earlier
        // opening of the shop. As in OpenShop, a failed ASSERT ends just this helper, and the
        // caller's own checks then fail too.
        rf::UIItem_Model* card = Card(id);
        ASSERT_NE(card, nullptr) << id;
        ScrollTo(card);
        engine::GameObject* buy = card->gameObject()->FindDescendant("btnClick");
        ASSERT_NE(buy, nullptr);
        Tap(buy);
        Frames(2);
    }
};

TEST_F(ShopScreen, ListsTheCatalogueInShopOrderWithPricesAndCounts) {
    // Two parts are held and four are not, so both states of the install button occur: it is
    // enabled for a count of 2 or 1 and disabled for "0". The counts are set before the shop
    // opens, because the cards show what was held at the opening.
    SetItem(ItemID::fenlie, 2);
    SetItem(ItemID::tj_tulong, 1);
    EnterEditor("xiaomu");
    OpenShop();
    struct Row {
        const char* id;
        const char* name;
        const char* price;
        const char* has;
        bool install;
    } rows[] = {{"jieshou", "接收器", "1G", "0", false},    {"fenlie", "分裂器", "3G", "2", true},
                {"jiasu", "加速器", "3G", "0", false},      {"tj_jq", "强化透镜", "3G", "0", false},
                {"tj_fenmo", "封魔透镜", "5G", "0", false}, {"tj_tulong", "屠龙透镜", "5G", "1", true}};
    // Fatal on a mismatch, since the loop below uses the row numbers as indexes into listData.
    ASSERT_EQ(shop->listData.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        rf::UIItem_Model* item = shop->listData[i].get();
        ASSERT_NE(item, nullptr);
        const Row& r = rows[i];
        // Name and price are compared with literals, but the description with the catalogue entry,
        // so rewording a description does not break the test.
        const rf::ModelDataVo& vo = rf::ModelService::Instance->GetModelInfo(r.id);
        EXPECT_EQ(item->model.id, r.id);
        EXPECT_EQ(item->gameObject()->name(), "UIItem_Model");
        EXPECT_EQ(item->txtName->text(), r.name);
        EXPECT_EQ(item->txtDesc->text(), vo.desc);
        EXPECT_EQ(item->txtPrice->text(), r.price) << r.id;
        EXPECT_EQ(item->txtHasCount->text(), r.has) << r.id;
        EXPECT_EQ(item->btnInstall->interactable(), r.install) << r.id;
        // Has to stop the test on null, because the next line reads the sprite's name.
        ASSERT_NE(item->imgIcon->sprite(), nullptr) << r.id;
        EXPECT_EQ(item->imgIcon->sprite()->name, r.id);  // T/Item/<id>
    }
    // If the template were active, it would show up as one more card beside the six real ones.
    EXPECT_FALSE(shop->ItemObjTemplate->gameObject()->activeSelf());
    // The cards stand side by side and the row scrolls: the content is wider than its window.
    float x0 = shop->listData[0]->transform().localPosition().x;
    float x1 = shop->listData[1]->transform().localPosition().x;
    EXPECT_GT(x1, x0);
    // The window is the parent object of the content. Only a content wider than that leaves
    // something to scroll.
    auto* viewport = shop->rectContent->gameObject()->parent()->GetComponent<engine::RectTransform>();
    EXPECT_GT(shop->rectContent->rect().width, viewport->rect().width);
}

// All cases run in one editor session, so parts pile up on the board from case to case. Gold is
// set afresh for each case, while part and item counts are compared with their values just before
// the purchase. With 10 gold, the "fenlie" at 3G leaves 7; with 4 gold, the "tj_fenmo" at 5G is
// refused and the 4 stay.
TEST_F(ShopScreen, BuyingTakesThePriceOrOpensTheLackOfGoldTip) {
    struct Case {
        const char* id;
        int64_t gold;
        bool bought;
        int64_t goldAfter;
    } cases[] = {
        {"jieshou", 1, true, 0},    // exactly the price
        {"tj_fenmo", 4, false, 4},  // one short
        {"fenlie", 10, true, 7},
        {"tj_jq", 0, false, 0},
    };
    EnterEditor("xiaomu");
    for (const Case& c : cases) {
        const rf::ModelDataVo& vo = rf::ModelService::Instance->GetModelInfo(c.id);
        // A held part is counted as an item, and the catalogue entry gives the number of that
        // item.
        ItemID item = static_cast<ItemID>(vo.itemID);
        SetItem(ItemID::Gold, c.gold);
        int64_t countBefore = Item(item);
        size_t partsBefore = Bought().size();
        OpenShop();
        // Emptied after the opening, so the log holds only what the purchase itself sends.
        log->seen.clear();
        BuyByTap(c.id);
        EXPECT_EQ(Item(ItemID::Gold), c.goldAfter) << c.id;
        EXPECT_EQ(Item(item), countBefore + (c.bought ? 1 : 0)) << c.id;
        auto made = log->Of(Evts::CreateModelInRonglu);
        if (c.bought) {
            EXPECT_FALSE(shop->IsShow()) << c.id;
            ASSERT_EQ(made.size(), 1u) << c.id;
            ASSERT_TRUE(made[0].part);
            EXPECT_EQ(made[0].part->id, c.id);
            EXPECT_TRUE(log->Urls().empty()) << c.id;
            ASSERT_EQ(Bought().size(), partsBefore + 1) << c.id;
            // Relies on a new part being the last in the list of bought parts.
            rf::IRongLuObjBase* part = Bought().back();
            EXPECT_EQ(part->gameObject()->name(), c.id);
            EXPECT_EQ(part->price, vo.price);
            EXPECT_TRUE(part->CanDrag);
        } else {
            EXPECT_TRUE(shop->IsShow()) << c.id;
            EXPECT_TRUE(made.empty()) << c.id;
            EXPECT_EQ(log->Urls(), std::vector<std::string>{rf::UITipesUrl::NoGoldUrl()}) << c.id;
            EXPECT_EQ(Bought().size(), partsBefore) << c.id;
            // A refused purchase leaves the shop open, so it is closed by hand to let the next
            // case start with a real opening.
            shop->OnClickClose();
        }
    }
}

TEST_F(ShopScreen, CountsHeldShowOnTheNextOpening) {
    EnterEditor("xiaomu");
    // Twice the price of "jiasu": 6 - 3 leaves 3, the amount checked at the end to show that
    // "Install" took nothing more.
    SetItem(ItemID::Gold, 6);
    OpenShop();
    BuyByTap("jiasu");
    // The purchase closed the shop, so it has to be opened again before the new count can be read.
    OpenShop();
    EXPECT_EQ(Card("jiasu")->txtHasCount->text(), "1");
    EXPECT_TRUE(Card("jiasu")->btnInstall->interactable());
    EXPECT_EQ(Card("jieshou")->txtHasCount->text(), "0");
    // The one held is on this board already: "Install" says so and changes nothing.
    log->seen.clear();
    size_t parts = Bought().size();
    ScrollTo(Card("jiasu"));
    Tap(Card("jiasu")->btnInstall->gameObject());
    Frames(2);
    EXPECT_TRUE(shop->IsShow());
    ASSERT_EQ(log->Urls().size(), 1u);
    // rfind with position 0 tests for a prefix: it gives 0 only if the address starts with the
    // expected text. The title travels escaped, so the expected text is escaped in the same way.
    EXPECT_EQ(log->Urls()[0].rfind(
                  "UI://UI_Tipes/Open?title=" + rf::URIHelper::EscapeDataString("都装上了") + "&msg=", 0),
              0u)
        << log->Urls()[0];
    // The message is unescaped before the search and has to contain just the part's name, which
    // leaves its remaining wording free.
    EXPECT_NE(rf::URIHelper::UnEscapeDataString(log->Urls()[0]).find("加速器"), std::string::npos);
    EXPECT_TRUE(log->Of(Evts::CreateModelInRonglu).empty());
    EXPECT_EQ(Bought().size(), parts);
    EXPECT_EQ(Item(ItemID::Gold), 3);
}

TEST_F(ShopScreen, InstallMovesAnOwnedPartFromAnotherHerosLayoutForNoGold) {
    // aqing's furnace holds a speed-up and a receiver; laohei's a receiver too.
    const std::vector<rf::RongLuObjDBVo> aqing = {{"jiasu", {1, 2, 0}, "RongLu/jiasu", "u-1"},
                                                  {"jieshou", {0, -3, 0}, "RongLu/jieshou", "u-2"}};
    const std::vector<rf::RongLuObjDBVo> laohei = {{"jieshou", {2, 2, 0}, "RongLu/jieshou", "u-3"}};
    // Each hero's layout is stored as JSON in the player data under "RongluDB_" plus the hero's
    // id. Both are in place before the editor opens.
    Player().db["RongluDB_aqing"] = rf::LayoutToJson(aqing);
    Player().db["RongluDB_laohei"] = rf::LayoutToJson(laohei);
    // The counts match the two layouts exactly: one "jiasu" and two "jieshou", all of them lying
    // on other heroes' boards. No part is spare, so "Install" has to take one from a layout.
    SetItem(ItemID::jiasu, 1);
    SetItem(ItemID::jieshou, 2);
    SetItem(ItemID::Gold, 4);
    EnterEditor("xiaomu");
    OpenShop();
    log->seen.clear();
    ScrollTo(Card("jieshou"));
    Tap(Card("jieshou")->btnInstall->gameObject());
    Frames(2);
    EXPECT_FALSE(shop->IsShow());
    EXPECT_TRUE(log->Urls().empty());
    ASSERT_EQ(Bought().size(), 1u);
    EXPECT_EQ(Bought()[0]->RObjid, "jieshou");
    // Taken from the first other layout that has one; the rest of it stays as it was.
    EXPECT_EQ(rf::LayoutFromJson(Player().db["RongluDB_aqing"]), (std::vector<rf::RongLuObjDBVo>{aqing[0]}));
    EXPECT_EQ(rf::LayoutFromJson(Player().db["RongluDB_laohei"]), laohei);
    // This board's layout is saved with it: the part is on one board, whatever happens next.
    auto here = rf::LayoutFromJson(Player().db["RongluDB_xiaomu"]);
    ASSERT_EQ(here.size(), 1u);
    EXPECT_EQ(here[0].id, "jieshou");
    // Moving a part is not a purchase: neither the gold nor the number of receivers owned changes.
    EXPECT_EQ(Item(ItemID::Gold), 4);
    EXPECT_EQ(Item(ItemID::jieshou), 2);

    // The second receiver comes from laohei; a third there is none of.
    OpenShop();
    ScrollTo(Card("jieshou"));
    Tap(Card("jieshou")->btnInstall->gameObject());
    Frames(2);
    EXPECT_EQ(Bought().size(), 2u);
    EXPECT_TRUE(rf::LayoutFromJson(Player().db["RongluDB_laohei"]).empty());
    // Both receivers owned are now on this board. The third try must therefore leave the shop
    // open, send one address and add no part.
    OpenShop();
    log->seen.clear();
    ScrollTo(Card("jieshou"));
    Tap(Card("jieshou")->btnInstall->gameObject());
    Frames(2);
    EXPECT_TRUE(shop->IsShow());
    EXPECT_EQ(log->Urls().size(), 1u);
    EXPECT_EQ(Bought().size(), 2u);
    EXPECT_EQ(Item(ItemID::Gold), 4);
}

TEST_F(ShopScreen, ClearingTheFurnaceRefundsBoughtPartsAndLevels) {
    EnterEditor("xiaomu");
    SetItem(ItemID::Gold, 4);
    for (const char* id : {"jieshou", "fenlie"}) {
        OpenShop();
        BuyByTap(id);
    }
    ASSERT_EQ(Bought().size(), 2u);
    // 4 - 1 - 3 = 0, so the gold found after the clearing is the refund alone.
    ASSERT_EQ(Item(ItemID::Gold), 0);
    // The level is set directly and no gold is paid for it, yet it counts in the refund: 1 + 3 for
    // the parts and 2 for the two levels make 6.
    SetItem(ItemID::Update_RayLv, 2);
    Tap(Find("btnClearModels"));
    Frames(3);
    EXPECT_TRUE(Bought().empty());
    EXPECT_EQ(Item(ItemID::Gold), 1 + 3 + 2);
    EXPECT_EQ(Item(ItemID::jieshou), 0);
    EXPECT_EQ(Item(ItemID::fenlie), 0);
    EXPECT_EQ(Item(ItemID::Update_RayLv), 0);
}

// Only the bands above and below the board take the pointer.
TEST_F(ShopScreen, TheBoardIsLeftToThePointer) {
    EnterEditor("xiaomu");
    struct Case {
        glm::vec2 world;
        bool overUI;
    } cases[] = {
        {{0, 0}, false},       {{-3.4f, 5.4f}, false},  {{3.4f, -5.4f}, false},
        {{3.4f, 5.4f}, false}, {{-3.4f, -5.4f}, false}, {{0, 6.7f}, true},  // the upgrade buttons
        {{2.0f, -8.2f}, true},                                              // the start button
    };
    // The four corner points lie 0.1 inside the board's limits of 3.5 and 5.5, so UI that reached
    // over an edge of the board would be noticed.
    for (const Case& c : cases) {
        glm::vec2 s = ScreenOf(c.world);
        engine::Input::InjectMouseMove(s.x, s.y);
        // The pointer is only moved, not pressed. The frame lets the new position take effect
        // before the query.
        Frames(1);
        EXPECT_EQ(engine::PointerQuery::IsPointerOverUI(), c.overUI) << c.world.x << "," << c.world.y;
    }
}

TEST_F(ShopScreen, ABoughtPartCanBeDraggedOnTheBoard) {
    EnterEditor("xiaomu");
    SetItem(ItemID::Gold, 3);
    OpenShop();
    BuyByTap("jiasu");
    ASSERT_EQ(Bought().size(), 1u);
    rf::IRongLuObjBase* part = Bought()[0];
    // The shop chooses where the part lands, so the drag starts from the position read here and
    // not from a fixed one.
    glm::vec3 start = part->transform().position();

    Drag({start.x, start.y}, {1.5f, 3.0f});
    glm::vec3 p = part->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 0.02f);
    EXPECT_NEAR(p.y, 3.0f, 0.02f);
    // Compared exactly, as a drag moves the part in the plane and must leave its depth alone.
    EXPECT_EQ(p.z, start.z);
    EXPECT_EQ(furnace->selectedObj.get(), nullptr);  // let go on release

    // A second drag picks it up where it now lies; a press on empty board moves nothing.
    Drag({1.5f, 3.0f}, {-2.0f, -1.0f});
    Drag({2.5f, -3.0f}, {0.0f, 4.0f});
    p = part->transform().position();
    EXPECT_NEAR(p.x, -2.0f, 0.02f);
    EXPECT_NEAR(p.y, -1.0f, 0.02f);

    // The layout saved on leaving the editor keeps the new place for the next visit.
    furnace->SaveObjsData();
    furnace->SetStatus(rf::RongLuStatus::Close);
    Frames(3);
    furnace->SetStatus(rf::RongLuStatus::Load);
    Frames(3);
    // The part is fetched again from the list after the reload, because the pointer taken before
    // the close may no longer be valid.
    ASSERT_EQ(Bought().size(), 1u);
    EXPECT_NEAR(Bought()[0]->transform().localPosition().x, -2.0f, 0.02f);
    EXPECT_NEAR(Bought()[0]->transform().localPosition().y, -1.0f, 0.02f);
}

TEST_F(ShopScreen, NewPartsLandOnFreeSpotsNeverOnAnotherPart) {
    EnterEditor("xiaomu");
    // Enough for all three: 3 + 3 + 1 = 7. Two parts are of the same kind, so equal parts must
    // keep apart as well.
    SetItem(ItemID::Gold, 10);
    OpenShop();
    BuyByTap("jiasu");
    OpenShop();
    BuyByTap("jiasu");
    OpenShop();
    BuyByTap("jieshou");
    ASSERT_EQ(Bought().size(), 3u);
    // Every part of the board, fixed ones included, stands clear of the new ones.
    for (rf::IRongLuObjBase* mine : Bought())
        for (auto& ref : furnace->rongLuObjBases) {
            // Entries may be null and are skipped, as is the part itself, whose distance of 0
            // would fail the check.
            rf::IRongLuObjBase* other = ref.get();
            if (!other || other == mine) continue;
            // Cutting the positions down to two coordinates keeps a difference in depth from
            // passing for a gap on the board.
            glm::vec2 a(mine->transform().position()), b(other->transform().position());
            EXPECT_GT(glm::distance(a, b), 0.7f) << mine->RObjid << " on " << other->RObjid;
        }
    // Each is inside the board.
    for (rf::IRongLuObjBase* mine : Bought()) {
        // The limits hold for the part's centre in local coordinates, measured from the middle of
        // the board: 3.5 to each side, 5.5 up and down.
        glm::vec3 p = mine->transform().localPosition();
        EXPECT_LE(std::abs(p.x), 3.5f);
        EXPECT_LE(std::abs(p.y), 5.5f);
    }
}

}  // namespace
}  // namespace editortest
