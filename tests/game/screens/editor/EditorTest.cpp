// The editor's rules: run length, upgrade levels bought and refunded, the
// start and back buttons, and what the first openings show.
#include <string>

#include "EditorFixture.h"
#include "engine/ui/TextGraphic.h"
#include "framework/bus/Evts.h"
#include "framework/ui/URIHelper.h"
#include "game/flow/T_FsmMgr.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/screens/UICtrl_Editor.h"
#include "game/screens/UICtrl_Shop.h"
#include "game/screens/UITipesUrl.h"
#include "game/screens/UIUpdate_MLMax.h"
#include "game/screens/UIUpdate_Ray.h"
#include "game/screens/UIUpdate_Time.h"
#include "game/services/HeroService.h"
#include "game/services/OnceService.h"

namespace editortest {
namespace {

using rf::Evts;
using rf::ItemID;

// Built once before the tests run; the upgrade test compares complete addresses with it.
const std::string kNoGold = rf::UITipesUrl::NoGoldUrl();

TEST_F(EditorScreens, NoGoldTipCarriesTheAdviceEscaped) {
    auto u = rf::URIHelper::Parse(kNoGold);
    ASSERT_TRUE(u);
    // The parsed host is in lower case although the addresses write UI_Tipes, while the action
    // keeps its capital.
    EXPECT_EQ(u->host, "ui_tipes");
    EXPECT_EQ(rf::URIHelper::GetActionFromURI(u->localPath), "Open");
    // The query is split while still escaped, and the single values are decoded afterwards. The
    // other way round, signs inside a text could be taken for separators.
    auto p = rf::URIHelper::GetParmaMap(u->query);
    EXPECT_EQ(rf::URIHelper::UnEscapeDataString(p["title"]), "金币不够");
    // The markup survives the trip through the address only escaped.
    EXPECT_EQ(p["msg"].find_first_of("<>=&?#/"), std::string::npos);
    EXPECT_EQ(
        rf::URIHelper::UnEscapeDataString(p["msg"]),
        "建议先<color=yellow>满足其他勇者获得金币</color>，或者<color=yellow>回收其他熔炉的魔块</color>");
}

TEST_F(EditorScreens, RunLengthFollowsTheTimeLevel) {
    EnterEditor("xiaomu");
    // Each level adds one second to a base of 30, so level 30 gives 01:00. Level 3569 makes 3599
    // s, the last value before the minutes wrap; 3570 makes a full hour, which shows as 00:00
    // because there is no hour field.
    struct Case {
        int64_t timeLv;
        const char* shown;
    } cases[] = {{0, "00:30"}, {3, "00:33"}, {30, "01:00"}, {3569, "59:59"}, {3570, "00:00"}};
    for (const Case& c : cases) {
        SetItem(ItemID::Update_TimeLv, c.timeLv);
        // The label is brought up to date while a frame runs, so one has to pass before it is
        // read.
        Frames(1);
        EXPECT_EQ(editor->txtTimeLen->text(), c.shown) << c.timeLv;
    }
    // Ten seconds a level on a sixty-second furnace: three levels are a minute and a half.
    EXPECT_EQ(rf::UICtrl_Editor::FormatDuration(3 * 10 + 60), "01:30");
}

TEST_F(EditorScreens, UpgradeButtonsBuyOneLevelForOneGold) {
    EnterEditor("xiaomu");
    struct Button {
        const char* name;
        ItemID item;
    } buttons[] = {{"UIUpdate_MLMax", ItemID::Update_MlMaxLv},
                   {"UIUpdate_Ray", ItemID::Update_RayLv},
                   {"UIUpdate_Time", ItemID::Update_TimeLv}};
    // Without gold the tap changes nothing and sends the tip, whatever the level. With gold it
    // moves exactly one: 5 gold at level 2 become 4 gold at level 3.
    struct Case {
        int64_t gold, lv;
        int64_t goldAfter, lvAfter;
        bool tip;
    } cases[] = {{0, 0, 0, 0, true}, {0, 4, 0, 4, true}, {1, 0, 0, 1, false}, {5, 2, 4, 3, false}};
    for (const Button& b : buttons) {
        engine::GameObject* go = Find(b.name);
        ASSERT_NE(go, nullptr) << b.name;
        // Looks for the shared base type, so one loop covers all three buttons.
        auto* up = go->GetComponent<rf::UIUpdate_UpdateBase>();
        ASSERT_NE(up, nullptr) << b.name;
        EXPECT_EQ(up->itemID, b.item) << b.name;
        for (const Case& c : cases) {
            SetItem(ItemID::Gold, c.gold);
            SetItem(b.item, c.lv);
            log->seen.clear();
            // Taken after the amounts are set, so that only saves caused by the tap are counted.
            int savesBefore = saves;
            Tap(go);
            Frames(1);
            std::string at =
                std::string(b.name) + " gold " + std::to_string(c.gold) + " lv " + std::to_string(c.lv);
            EXPECT_EQ(Item(ItemID::Gold), c.goldAfter) << at;
            EXPECT_EQ(Item(b.item), c.lvAfter) << at;
            EXPECT_EQ(up->txtLv->text(), std::to_string(c.lvAfter)) << at;
            // A purchase changes two items, the gold and the level, but saves once; a refused one
            // does not save at all.
            EXPECT_EQ(saves - savesBefore, c.tip ? 0 : 1) << at;
            auto urls = log->Urls();
            if (c.tip) {
                ASSERT_EQ(urls.size(), 1u) << at;
                EXPECT_EQ(urls[0], kNoGold) << at;
            } else {
                EXPECT_TRUE(urls.empty()) << at;
            }
        }
        // Puts the level back, so the next button is tested without upgrades left over from this
        // one.
        SetItem(b.item, 0);
    }
}

TEST_F(EditorScreens, ClearingRefundsEveryUpgradeLevel) {
    EnterEditor("xiaomu");
    // Each level gives back one gold: 2 + 1 + 4 levels turn 0 gold into 7. The saves equal the
    // number of upgrades that had levels, so these three cases expect 3, 0 and 1.
    struct Case {
        int64_t ml, ray, time, gold;
        int64_t goldAfter;
        int saves;
    } cases[] = {{2, 1, 4, 0, 7, 3}, {0, 0, 0, 3, 3, 0}, {0, 5, 0, 1, 6, 1}};
    for (const Case& c : cases) {
        SetItem(ItemID::Update_MlMaxLv, c.ml);
        SetItem(ItemID::Update_RayLv, c.ray);
        SetItem(ItemID::Update_TimeLv, c.time);
        SetItem(ItemID::Gold, c.gold);
        log->seen.clear();
        int savesBefore = saves;
        Tap(Find("btnClearModels"));
        Frames(1);
        std::string at = std::to_string(c.ml) + "/" + std::to_string(c.ray) + "/" + std::to_string(c.time);
        EXPECT_EQ(Item(ItemID::Gold), c.goldAfter) << at;
        EXPECT_EQ(Item(ItemID::Update_MlMaxLv), 0) << at;
        EXPECT_EQ(Item(ItemID::Update_RayLv), 0) << at;
        EXPECT_EQ(Item(ItemID::Update_TimeLv), 0) << at;
        EXPECT_EQ(saves - savesBefore, c.saves) << at;
        // The message to clear the board goes out even when there was no level to refund.
        EXPECT_EQ(log->Of(Evts::ClearRongLuModels).size(), 1u) << at;
    }
}

TEST_F(EditorScreens, StartAndBackSendTheEditorStatesParameters) {
    struct Case {
        const char* button;
        rf::FsmEvt evt;
        bool toRun;
    } cases[] = {{"btnStart", rf::FsmEvt::Run, true}, {"btnCannel", rf::FsmEvt::Cannel, false}};
    for (const Case& c : cases) {
        // New recorders for each button; otherwise the entry from the first pass would still be
        // there in the second.
        ResetMachine();
        EnterEditor("aqing");
        Tap(Find(c.button));
        RecordingState* target = c.toRun ? running : heros;
        RecordingState* other = c.toRun ? heros : running;
        ASSERT_EQ(target->entries.size(), 1u) << c.button;
        // The other state must stay untouched, which shows that each button sends its own event
        // and nothing more.
        EXPECT_TRUE(other->entries.empty()) << c.button;
        EXPECT_EQ(target->entries[0].evt, c.evt) << c.button;
        EXPECT_EQ(target->entries[0].params, params) << c.button;  // the same set, not a copy
        // The cast names the exact type stored on entry; any other type would throw.
        EXPECT_EQ(std::any_cast<std::string>(target->entries[0].params->at("HeroId")), "aqing");
        EXPECT_EQ(std::any_cast<int>(target->entries[0].params->at("need_ML")), 40);
        EXPECT_EQ(editor->heroId, "aqing");
    }
}

TEST_F(EditorScreens, ShopButtonOpensTheShop) {
    EnterEditor("xiaomu");
    // Entering the editor can send addresses of its own, so the log is emptied to leave only what
    // the button sends.
    log->seen.clear();
    Tap(Find("btnShop"));
    Frames(2);
    ASSERT_EQ(log->Urls(), std::vector<std::string>{"UI://UI_Shop/Open"});
    EXPECT_TRUE(shop->IsShow());
}

TEST_F(EditorScreens, HeroIdIsTheTextOfTheParameter) {
    // The middle case follows one that set an id, so a missing parameter has to clear the old
    // value and not keep it. A number is turned into its text, 7 into "7".
    struct Case {
        std::any value;
        bool present;
        std::string heroId;
    } cases[] = {{std::string("laohei"), true, "laohei"}, {std::any(), false, ""}, {7, true, "7"}};
    for (const Case& c : cases) {
        auto p = rf::NewEvtParam();
        if (c.present) (*p)["HeroId"] = c.value;
        editor->SetEvtParam(p);
        EXPECT_EQ(editor->heroId, c.heroId);
        EXPECT_EQ(editor->evtParams, p);
    }
}

// The comments play on the first two openings; a hero's tip shows on the
// first twenty openings for that hero; hiding stops the comments.
TEST_F(EditorScreens, FirstOpeningsPlayTheCommentsAndTheHerosTip) {
    const std::string desc = rf::HeroService::Instance->dataDict.at("xiaomu").desc;
    ASSERT_FALSE(desc.empty());
    const std::string tip = rf::UITipesUrl::TipesUrl("提示", desc);
    // One opening more than the tip's limit of 20, so the last round shows that the tip has
    // stopped.
    for (int opening = 1; opening <= 21; ++opening) {
        log->seen.clear();
        EnterEditor("xiaomu");
        std::vector<int> plays;
        // A message without a level is listed as -1, so it fails the comparison instead of
        // slipping through.
        for (auto& m : log->Of(Evts::BulletCommentPlay)) plays.push_back(m.commentLevel.value_or(-1));
        EXPECT_EQ(plays, opening <= 2 ? std::vector<int>{1} : std::vector<int>{}) << opening;
        int tips = 0;
        // Compares the full address, so other addresses sent on entry do not count.
        for (auto& u : log->Urls()) tips += u == tip ? 1 : 0;
        EXPECT_EQ(tips, opening <= 20 ? 1 : 0) << opening;
        log->seen.clear();
        Exec("UI://UI_Editor/Close");
        ASSERT_EQ(log->Of(Evts::BulletCommentPlay).size(), 1u) << opening;
        // Level 0 is what closing sends to stop the comments, and it does so on every round, also
        // when no comments were started.
        EXPECT_EQ(log->Of(Evts::BulletCommentPlay)[0].commentLevel, 0) << opening;
    }
    // The counters stop at their limits: after 21 openings they hold 2 and 20.
    EXPECT_EQ(rf::OnceService::Instance->onceDb.at("BCTipes_1"), 2);
    EXPECT_EQ(rf::OnceService::Instance->onceDb.at("heroTipes_xiaomu"), 20);
}

TEST_F(EditorScreens, AHeroWithoutDescriptionGetsNoTip) {
    rf::HeroService::Instance->dataDict.at("aqing").desc.clear();
    EnterEditor("aqing");
    // No address to the tip dialog may go out at all, not even one with an empty message.
    for (auto& u : log->Urls()) EXPECT_EQ(u.find("UI_Tipes"), std::string::npos) << u;
    // The tip of another hero still shows.
    log->seen.clear();
    Exec("UI://UI_Editor/Close");
    EnterEditor("laohei");
    int tips = 0;
    // Only the start of the address is matched, so the test does not depend on how this hero's
    // description is worded.
    const std::string prefix =
        "UI://UI_Tipes/Open?title=" + rf::URIHelper::EscapeDataString("提示") + "&msg=";
    for (auto& u : log->Urls()) tips += u.rfind(prefix, 0) == 0 ? 1 : 0;
    EXPECT_EQ(tips, 1);
}

// A hero text holding the address's own signs arrives in the tip as written.
TEST_F(EditorScreens, AHeroTextWithAddressSignsReachesTheTipAsWritten) {
    // Besides the separators it holds "%41", which would arrive as "A" if the text went into the
    // address unescaped or were decoded twice.
    const std::string text = "A?B&C=D#E%41F";
    rf::HeroService::Instance->dataDict.at("laohei").desc = text;
    EnterEditor("laohei");
    int found = 0;
    for (auto& url : log->Urls()) {
        auto u = rf::URIHelper::Parse(url);
        // Entering may send other addresses; only those to the tip dialog are looked at.
        if (!u || u->host != "ui_tipes") continue;
        auto p = rf::URIHelper::GetParmaMap(u->query);
        EXPECT_EQ(rf::URIHelper::UnEscapeDataString(p["msg"]), text) << url;
        ++found;
    }
    // Makes sure the check in the loop really ran, and ran once; with no tip sent the loop alone
    // would pass.
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace editortest
