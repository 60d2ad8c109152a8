/*
 * Runs the furnace editor's screen: it shows the next run's length, turns button clicks into flow
 * events, dialog addresses or bus messages, and refunds upgrades straight into the player's data.
 * SetEvtParam has to come before Show, because the hero id it keeps is part of the key for the
 * hero's tip. The same parameters go back to the flow with the start and cancel events.
 */
#include "game/screens/UICtrl_Editor.h"

#include <any>
#include <cstdio>

#include "engine/ui/TextGraphic.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/data/PlayerData.h"
#include "framework/localization/Tr.h"
#include "game/screens/FsmEnums.h"
#include "game/screens/FlowPort.h"
#include "game/services/GameCfgVo.h"
#include "game/screens/UITipesUrl.h"
#include "game/services/HeroService.h"
#include "game/services/OnceService.h"

namespace rf {

namespace {

// Level 0 stops the comments being played; a level above 0 starts that level's lines.
void PlayComments(int level) {
    if (EventBus* bus = EventBus::instance) {
        GameMsg* m = bus->GetNewMsg(Evts::BulletCommentPlay);
        WriteBulletCommentPlay(*m, level);
        bus->broadcast(m);
    }
}

}  // namespace

void UICtrl_Editor::SetEvtParam(EvtParamPtr p) {
    evtParams = std::move(p);
    // Cleared first, so parameters without a hero don't leave the previous hero's id behind.
    heroId.clear();
    if (!evtParams) return;
    if (evtParams && evtParams->count("HeroId")) heroId = ParamText(evtParams, "HeroId");
}

int32_t UICtrl_Editor::RunSeconds(int64_t timeLv) {
    // Grows linearly: level 0 gives the base length, and each level adds the same step.
    return static_cast<int32_t>(timeLv * GameCfgVo::RongluTimeLenUpdateK + GameCfgVo::RongluTimeLen);
}

std::string UICtrl_Editor::FormatDuration(int32_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[16];
    // Hours are dropped: 125 seconds give "02:05", and so do 3725, since 62 minutes wrap to 2.
    std::snprintf(buf, sizeof buf, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return buf;
}

void UICtrl_Editor::Update() {
    UIIniter::Update();
    PlayerData* player = PlayerData::curr;
    if (!player || !txtTimeLen) return;
    txtTimeLen->SetText(FormatDuration(RunSeconds(player->GetItem(ItemID::Update_TimeLv))));
}

void UICtrl_Editor::Show(bool isShow) {
    UIIniter::Show(isShow);
    if (!isShow) {
        PlayComments(0);
        return;
    }
    OnceService* once = OnceService::Instance;
    if (!once) return;
    once->TryRun(
        "BCTipes_1", [] { PlayComments(1); }, 2);
    // The hero's id in the key gives each hero a separate tip entry.
    once->TryRun(
        "heroTipes_" + heroId, [this] { Tipes(); }, 20);
}

void UICtrl_Editor::Tipes() {
    HeroService* heroes = HeroService::Instance;
    if (!heroes) return;
    auto it = heroes->dataDict.find(heroId);
    if (it == heroes->dataDict.end() || it->second.desc.empty()) return;
    UITipesUrl::ExecUrl(UITipesUrl::TipesUrl(Tr("UI_Tipes_Tip", "提示"), TrContent(it->second.desc)));
}

void UICtrl_Editor::OnClickShop() {
    UITipesUrl::ExecUrl("UI://UI_Shop/Open");
}

void UICtrl_Editor::SendFsm(FsmEvt evt) {
    SendFlowEvt(evt, evtParams);
}

void UICtrl_Editor::OnClickStart() {
    SendFsm(FsmEvt::Run);
}

void UICtrl_Editor::OnClickCannel() {
    SendFsm(FsmEvt::Cannel);
}

void UICtrl_Editor::OnClickClearModels() {
    if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::ClearRongLuModels));
    ResetItem(ItemID::Update_MlMaxLv);
    ResetItem(ItemID::Update_RayLv);
    ResetItem(ItemID::Update_TimeLv);
}

void UICtrl_Editor::ResetItem(ItemID id) {
    PlayerData* player = PlayerData::curr;
    if (!player) return;
    int64_t a = player->GetItem(id);
    // With nothing to refund it stops here, so a second click pays no more gold. Three levels
    // become -3 of the item and +3 gold.
    if (a <= 0) return;
    player->AddItem(id, -a);
    player->AddItem(ItemID::Gold, a);
    // Comes after both changes, so this save holds the removed levels together with their gold.
    player->Save();
}

}  // namespace rf
