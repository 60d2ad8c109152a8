/*
 * Builds one card per hero from the hero, ring and dungeon services and decides what a tap on a
 * card does. Init fetches the hero and ring services, Show turns the hero data into cards through
 * GetHeroCurrInfo, and the list hands taps to OnClickHero. A tap ends in a flow event or in a tip
 * address; for a locked hero LockUrl writes that address with the figure from BestNeeded.
 */
#include "game/screens/UICtrl_Heros.h"

#include <cmath>
#include <vector>

#include "framework/bus/EventBus.h"
#include "framework/data/PlayerData.h"
#include "framework/localization/LangText.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/Tr.h"
#include "framework/ui/URIHelper.h"
#include "game/services/GameCfgVo.h"
#include "game/screens/UITipesUrl.h"
#include "game/screens/FlowPort.h"
#include "game/screens/UITipesUrl.h"
#include "game/services/FuBenService.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace rf {

namespace {

void OpenTip(const std::string& title, const std::string& msg) {
    UITipesUrl::ExecUrl(UITipesUrl::TipesUrl(title, msg));
}

}  // namespace

// Finds the threshold by asking HeroService::IsUnlocked itself, so the number shown cannot
// disagree with the rule. This relies on the rule staying true for every best above the first that
// passes.
int64_t UICtrl_Heros::BestNeeded(int32_t requestML) {
    HeroDataCfgVo hero;
    hero.RequestML = requestML;
    if (HeroService::IsUnlocked(hero, 0)) return 0;
    // The rule compares in single precision: start at the rounded-up product and step to the edge.
    auto best = static_cast<int64_t>(std::ceil(GameCfgVo::HeroUnlockK * static_cast<float>(requestML)));
    while (!HeroService::IsUnlocked(hero, best)) ++best;
    while (best > 0 && HeroService::IsUnlocked(hero, best - 1)) --best;
    // The loops close in from both sides: if the product rounds up to 850 but 849 passes too and
    // 848 does not, the result is 849.
    return best;
}

std::string UICtrl_Heros::LockUrl(int32_t requestML, int64_t best) {
    LocalizationManager* lm = LocalizationManager::Instance();
    // {0} takes the best result needed and {1} the player's own, so a translation has to keep that
    // order of meaning.
    std::string need = LangText::Format(lm ? lm->GetValue("UI_Tipes_HeroLockedNeed", LockNeedMsg) : LockNeedMsg,
                                        {std::to_string(BestNeeded(requestML)), std::to_string(best)});
    // The colour markup needs escaping, and so may the player's language.
    return UITipesUrl::TipesUrl(Tr("UI_Tipes_HeroLocked", LockTitle),
                                              Tr("UI_Tipes_HeroLockedMsg", LockMsg) + "\n" + need);
}

void UICtrl_Heros::Init() {
    UIList::Init();
    heroService = HeroService::Instance;
    ringService = RingService::Instance;
}

void UICtrl_Heros::Show(bool isShow) {
    UIList::Show(isShow);
    if (!isShow) return;
    std::vector<Vo_HeroPtr> rows;
    // Without a hero service the rows stay empty, and SetData still runs with the empty list.
    if (heroService)
        for (const HeroDataVoWithRecord& item : heroService->GetData()) rows.push_back(GetHeroCurrInfo(item));
    SetData(rows, [this](engine::GameObject* go, const std::string& id, const Vo_HeroPtr& hero) {
        OnClickHero(go, id, hero);
    });
}

Vo_HeroPtr UICtrl_Heros::GetHeroCurrInfo(const HeroDataVoWithRecord& item) const {
    auto vo = std::make_shared<Vo_Hero>();
    if (ringService) vo->ringData = ringService->TryGetRingInfo(item.ringId);
    vo->id = item.id;
    vo->lv = item.lv;
    vo->name = item.name;
    vo->heroiconPath = item.icon;
    vo->debuging = item.debuging;
    vo->talk = item.talk;
    vo->shenglvSrc = HeroService::GetShenglv(item);
    // The dungeon level comes from diffML in steps of 750: a diffML of 1500 asks for the text of
    // level 2.
    if (FuBenService::Instance)
        vo->dixiachengLevel = FuBenService::Instance->GetFuBenLvStr(item.diffML / 750);
    // A hero without ring data keeps the default gains and ring icon path of Vo_Hero, as both
    // gains are worked out from the ring.
    if (vo->ringData) {
        vo->fenchengUp = HeroService::GetFenchengUp(*vo->ringData, item);
        vo->shenglvUp = HeroService::GetShenglvUp(*vo->ringData, item);
        vo->ringIconPath = vo->ringData->ResIconPath;
    }
    return vo;
}

void UICtrl_Heros::OnClickHero(engine::GameObject*, const std::string&, const Vo_HeroPtr& hero) {
    if (!hero) return;
    // Tested before the status, so a hero in development gives the developer tip even when its
    // status is Task.
    if (hero->debuging) {
        OpenTip(Tr("UI_Tipes_Developer", DevTitle), Tr("UI_Tipes_DeveloperMsg", DevMsg));
    } else if (hero->status == HeroStatus::Task) {
        EvtParamPtr p = NewEvtParam();
        (*p)["HeroId"] = hero->id;
        if (!SendFlowEvt(FsmEvt::SelectHero, p))
            engine::Debug::LogWarning("UICtrl_Heros: no game flow to start the visit of " + hero->id);
    } else {
        // The record is looked up again because the lock notice needs its RequestML. If the lookup
        // fails, the general notice opens without figures.
        auto record = heroService ? heroService->GetHeroInfo(hero->id) : std::nullopt;
        const int64_t best = PlayerData::curr ? PlayerData::curr->GetTotleBestML() : 0;
        if (!record) {
            OpenTip(Tr("UI_Tipes_HeroLocked", LockTitle), Tr("UI_Tipes_HeroLockedMsg", LockMsg));
            return;
        }
        // The notice with figures goes out as an ExecUrl message, so without an event bus this tap
        // shows nothing.
        if (EventBus* bus = EventBus::instance)
            bus->broadcast(bus->GetNewMsg(Evts::ExecUrl, LockUrl(record->RequestML, best)));
    }
}

void UICtrl_Heros::OnLanguageChanged() {
    // The rows again, on the items already there: the scroll stays where it is.
    for (auto& ref : listData)
        if (auto* item = ref.get()) item->SetData(item->model);
}

}  // namespace rf
