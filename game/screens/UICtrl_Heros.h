#pragma once
// The hero roster: one card per hero, rebuilt at each opening so a return
// from a visit shows the new statuses, rings and story progress. A tap on an
// available hero starts the visit; locked heroes and heroes still in
// development answer with a tip.
#include <string>

#include "framework/ui/UIList.h"
#include "game/screens/UIItem_Hero.h"
#include "game/screens/Vo_Hero.h"
#include "game/services/HeroDataVoWithRecord.h"

namespace rf {

class HeroService;
class RingService;

class UICtrl_Heros : public UIList<Vo_HeroPtr, UIItem_Hero> {
public:
    static constexpr const char* DevTitle = "开发者";
    static constexpr const char* DevMsg = "此内容将在后续提供";
    static constexpr const char* LockTitle = "勇者未解锁";
    static constexpr const char* LockMsg = "最高成绩要到达勇者最低要求的85%才能解锁哦";
    // Added to the lock notice: the best result that opens the hero and the player's own.
    static constexpr const char* LockNeedMsg = "解锁需要最高成绩<color=yellow>{0}</color>（你现在是{1}）";
    // The smallest best result over all heroes that unlocks a hero asking for requestML.
    static int64_t BestNeeded(int32_t requestML);
    // The lock notice for a hero, the best result needed included (escaped for the address).
    static std::string LockUrl(int32_t requestML, int64_t best);

    HeroService* heroService = nullptr;
    RingService* ringService = nullptr;

    void Init() override;
    void Show(bool isShow) override;
    void OnLanguageChanged() override;
    Vo_HeroPtr GetHeroCurrInfo(const HeroDataVoWithRecord& item) const;
    // A card was tapped: start the hero's visit, or say why not.
    void OnClickHero(engine::GameObject* go, const std::string& id, const Vo_HeroPtr& hero);
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
