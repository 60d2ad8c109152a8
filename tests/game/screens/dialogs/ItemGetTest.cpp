// The item-get dialog: the rows a message makes, their pictures and counts,
// a missing picture, and the taps that close it.
#include <gtest/gtest.h>

#include <any>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_ItemCtrl.h"
#include "game/screens/ItemGetMsg.h"
#include "game/screens/UICtrl_ItemGet.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"

namespace {

using rf::ItemGetVo;
using rf::ItemID;

// Sends item lists over the event bus and reads back the rows the dialog makes of them. Send packs
// the list into a message, broadcasts it and runs two frames, so a test sees the dialog as it
// stands after the message was handled. Items then collects the row controls from the dialog's
// listData in their order. Tests call it after a Send and do not keep rows from one message to the
// next.
class ItemGetTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override { screen = rf::BuildUICtrl_ItemGet(canvas); }
    rf::UICtrl_ItemGet* list() { return screen->GetComponent<rf::UICtrl_ItemGet>(); }
    void Send(const std::vector<ItemGetVo>& items) {
        rf::EventBus* bus = rf::EventBus::instance;
        rf::GameMsg* m = bus->GetNewMsg(rf::Evts::ItemGet);
        rf::WriteItemGet(*m, items);
        bus->broadcast(m);
        Frames(2);
    }
    std::vector<rf::UICtrl_ItemCtrl*> Items() {
        std::vector<rf::UICtrl_ItemCtrl*> out;
        // Entries whose get() gives null are left out, so a lost row shows as a wrong count in the
        // size checks and not as a null pointer in a test.
        for (auto& r : list()->listData)
            if (auto* i = r.get()) out.push_back(i);
        return out;
    }
    engine::GameObject* screen = nullptr;
};

TEST_F(ItemGetTest, RowsAreTheItemsWithACountInOrder) {
    struct Case {
        std::vector<ItemGetVo> sent;
        std::vector<std::pair<ItemID, std::string>> rows;
    };
    // Only a count of exactly zero drops a row: Gold 3, jiasu 0 and fenlie 2 leave Gold and fenlie
    // in the order sent, while -1 keeps its row. A list of zeros, or an empty one, still opens the
    // dialog, with no rows.
    const Case cases[] = {
        {{ItemGetVo{ItemID::Gold, 3}, ItemGetVo{ItemID::jiasu, 0}, ItemGetVo{ItemID::fenlie, 2}},
         {{ItemID::Gold, "3"}, {ItemID::fenlie, "2"}}},
        {{ItemGetVo{ItemID::tj_fenmo, -1}, ItemGetVo{ItemID::jieshou, 12}},
         {{ItemID::tj_fenmo, "-1"}, {ItemID::jieshou, "12"}}},  // a taken item shows
        {{ItemGetVo{ItemID::Gold, 0}, ItemGetVo{ItemID::jiasu, 0}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Hidden first, so that IsShow below proves this message opened the dialog and not the
        // case before.
        list()->Show(false);
        Send(c.sent);
        EXPECT_TRUE(list()->IsShow());
        auto items = Items();
        ASSERT_EQ(items.size(), c.rows.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->model.id, c.rows[i].first);
            EXPECT_EQ(items[i]->txtCount->text(), c.rows[i].second);
            ASSERT_NE(items[i]->imgIcon->sprite(), nullptr);
            // The sprite bears the name of the enum value, which shows that the row got its own
            // picture and not just some picture.
            EXPECT_EQ(items[i]->imgIcon->sprite()->name, engine::EnumName(c.rows[i].first));
            EXPECT_EQ(items[i]->gameObject()->name(), "UICtrl_ItemCtrl");
        }
        // Only the latest message's rows are there.
        EXPECT_EQ(screen->GetComponentsInChildren<rf::UICtrl_ItemCtrl>(false).size(), c.rows.size());
    }
}

TEST_F(ItemGetTest, AnEntryThatIsNoItemIsALoggedErrorAndOpensNothing) {
    list()->Show(false);
    rftest::LogCapture log;
    rf::EventBus* bus = rf::EventBus::instance;
    rf::GameMsg* m = bus->GetNewMsg(rf::Evts::ItemGet);
    // One good item followed by an int and a string. The good one must not be shown alone: the
    // whole list is refused, with one error for the message and not one for each bad entry.
    m->dataObjs = {ItemGetVo{ItemID::Gold, 3}, std::any(7), std::string("x")};
    bus->broadcast(m);
    Frames(2);
    EXPECT_FALSE(list()->IsShow()) << "no rows guessed from a part of the list";
    EXPECT_EQ(log.CountType(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("ItemGet"));

    log.Clear();
    // The payload is a valid item this time, so the code alone makes ReadItemGet decline it. That
    // is no error, hence the count of zero below.
    rf::GameMsg banner(rf::Evts::BigTipes);
    banner.dataObjs = {ItemGetVo{ItemID::Gold, 3}};
    EXPECT_FALSE(rf::ReadItemGet(banner)) << "another code";
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0);
}

TEST_F(ItemGetTest, RowsSitSideBySideInTheScrollContent) {
    Send({ItemGetVo{ItemID::Gold, 1}, ItemGetVo{ItemID::jiasu, 1}, ItemGetVo{ItemID::fenlie, 1}});
    auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    // The step is measured between the first two rows and the third must follow at the same
    // distance, so the test holds for any even spacing above 200.
    const float step = items[1]->transform().localPosition().x - items[0]->transform().localPosition().x;
    EXPECT_GT(step, 200.0f);  // the item's width and a gap
    EXPECT_FLOAT_EQ(items[2]->transform().localPosition().x - items[1]->transform().localPosition().x, step);
}

TEST_F(ItemGetTest, AMissingPictureIsLoggedAndTheRowShowsNone) {
    rftest::LogCapture log;
    Send({ItemGetVo{ItemID::Diamond, 5}});
    auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(log.Contains("UICtrl_ItemCtrl SetData imgIcon.sprite is null, path:T/Item/Diamond"));
    EXPECT_EQ(items[0]->imgIcon->sprite(), nullptr);
    // Without a sprite the image component is switched off, but the row stays and still shows its
    // count.
    EXPECT_FALSE(items[0]->imgIcon->enabled());
    EXPECT_EQ(items[0]->txtCount->text(), "5");
}

TEST_F(ItemGetTest, TappingAnItemOrTheButtonCloses) {
    Send({ItemGetVo{ItemID::Gold, 2}});
    Tap(Items()[0]->gameObject());
    EXPECT_FALSE(list()->IsShow());
    // Opens the dialog again after the tap on the row closed it, so that the button has something
    // to close.
    Send({ItemGetVo{ItemID::Gold, 2}});
    ASSERT_TRUE(list()->IsShow());
    Tap(screen->FindDescendant("btnClose"));
    EXPECT_FALSE(list()->IsShow());
}

class ItemGetEnglishTest : public ItemGetTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the screen comes up in English from the start.
        language = rf::Lang::English;
        ItemGetTest::SetUp();
    }
};

TEST_F(ItemGetEnglishTest, Screenshot) {
    Send({ItemGetVo{ItemID::Gold, 5}, ItemGetVo{ItemID::fenlie, 2}});
    ASSERT_FALSE(Screenshot("itemget_en").empty());
    EXPECT_EQ(screen->FindDescendant("txtTitle")->GetComponent<engine::TextGraphic>()->text(), "Items received");
}

TEST_F(ItemGetTest, Screenshot) {
    // Five rows at more than 200 units a step lie over 800 units from first to last, so this
    // picture shows how a longer list fills the scroll content.
    Send({ItemGetVo{ItemID::Gold, 5}, ItemGetVo{ItemID::fenlie, 2}, ItemGetVo{ItemID::jiasu, 1},
          ItemGetVo{ItemID::tj_tulong, 3}, ItemGetVo{ItemID::jieshou, 1}});
    ASSERT_FALSE(Screenshot("itemget").empty());
}

}  // namespace
