#include "game/screens/UICtrl_Heros.h"

#include <vector>

#include "framework/bus/EventBus.h"
#include "game/flow/T_FsmMgr.h"
#include "game/screens/UITipesUrl.h"
#include "game/services/FuBenService.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace rf {

namespace {

void OpenTip(const std::string& title, const std::string& msg) {
    if (EventBus* bus = EventBus::instance)
        bus->broadcast(bus->GetNewMsg(Evts::ExecUrl, UITipesUrl::TipesUrl(title, msg)));
}

}  // namespace

void UICtrl_Heros::Init() {
    UIList::Init();
    heroService = HeroService::Instance;
    ringService = RingService::Instance;
}

void UICtrl_Heros::Show(bool isShow) {
    UIList::Show(isShow);
    if (!isShow) return;
    std::vector<Vo_HeroPtr> rows;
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
    if (FuBenService::Instance)
        vo->dixiachengLevel = FuBenService::Instance->GetFuBenLvStr(item.diffML / 750);
    if (vo->ringData) {
        vo->fenchengUp = HeroService::GetFenchengUp(*vo->ringData, item);
        vo->shenglvUp = HeroService::GetShenglvUp(*vo->ringData, item);
        vo->ringIconPath = vo->ringData->ResIconPath;
    }
    return vo;
}

void UICtrl_Heros::OnClickHero(engine::GameObject*, const std::string&, const Vo_HeroPtr& hero) {
    if (!hero) return;
    if (hero->debuging) {
        OpenTip(DevTitle, DevMsg);
    } else if (hero->status == HeroStatus::Task) {
        EvtParamPtr p = NewEvtParam();
        (*p)["HeroId"] = hero->id;
        if (T_FsmMgr* mgr = T_FsmMgr::instance)
            mgr->SendEvt(FsmMsg<FsmEvt>(FsmEvt::SelectHero, p));
        else
            engine::Debug::LogWarning("UICtrl_Heros: no game flow to start the visit of " + hero->id);
    } else {
        OpenTip(LockTitle, LockMsg);
    }
}

}  // namespace rf
