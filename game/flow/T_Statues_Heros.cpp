/*
 * Two states that show their screens by broadcasting addresses on entry and close them again on
 * leaving. The roster also opens the UI_Away panel, which neither state closes. Text placed in an
 * address is escaped first.
 */
#include "game/flow/T_Statues_Heros.h"

#include "engine/core/GameObject.h"
#include "framework/data/PlayerData.h"
#include "framework/localization/Tr.h"
#include "framework/ui/URIHelper.h"
#include "game/flow/GameFlowUtil.h"
#include "game/services/HeroService.h"
#include "game/services/OnceService.h"

namespace rf {

std::optional<FsmMsg<FsmEvt>> T_Statues_Heros::OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    ExecUrl("UI://UI_Heros/Open");
    ExecUrl("UI://UI_Away/Open");
    PlayMusic("S/Bg_Welcome");
    if (OnceService* once = OnceService::Instance)
        once->TryRun(
            "GameTipes",
            [] {
                // The message has equals signs in its colour tags, and a translation may hold an
                // ampersand; escaped, the latter becomes %26 and cannot end the parameter early.
                ExecUrl(std::string("UI://UI_Tipes/Open?title=") +
                        URIHelper::EscapeDataString(Tr("UI_Heros_GreetingTitle", GreetingTitle)) + "&msg=" +
                        URIHelper::EscapeDataString(Tr("UI_Heros_GreetingMsg", GreetingMsg)));
            },
            1);
    return std::nullopt;
}

void T_Statues_Heros::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) { ExecUrl("UI://UI_Heros/Close"); }

std::optional<FsmMsg<FsmEvt>> T_Statues_MissionInfo::OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr p, Machine&) {
    std::string heroId = ParamText(p, "HeroId");
    // An unknown hero, or one whose unlockStoryIdx is still 0, opens without the banner.
    if (HeroService* heroes = HeroService::Instance)
        if (auto info = heroes->GetHeroInfo(heroId); info && info->unlockStoryIdx > 0) BigTipes(Tr("UI_BigTipes_RequestUpdated", RequestUpdated));
    ExecUrl("UI://UI_MissionInfo/Open?heroId=" + URIHelper::EscapeDataString(heroId));
    PlayMusic("S/Bg_HeroTalk");
    return std::nullopt;
}

void T_Statues_MissionInfo::OnIng(float now) {
    GameFsmStatus::OnIng(now);
    // Player data is updated from here on each tick while the request is on screen, after the base
    // class has done its own step.
    if (PlayerData::curr) PlayerData::curr->OnUpdate();
}

void T_Statues_MissionInfo::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    ExecUrl("UI://UI_MissionInfo/Close");
}

}  // namespace rf
