#pragma once
// One hero card of the roster: face, level, name, the hero's line, the
// starting requirement, the last ring, the story progress and the story
// button. The face's tint tells whether the hero may visit.
#include <cstdint>

#include "framework/ui/ListItem.h"
#include "game/screens/HeroStatus.h"
#include "game/screens/Vo_Hero.h"
#include "game/services/HeroDataVoWithRecord.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_RingInfo;

class UIItem_Hero : public ListItem<Vo_HeroPtr> {
public:
    static constexpr const char* DescFormat = "起始要求魔光<color=yellow>>{0}</color>";

    engine::TextGraphic* txtLv = nullptr;
    engine::TextGraphic* txtName = nullptr;
    engine::TextGraphic* txtHeroTalk = nullptr;
    engine::Image* imgFace = nullptr;
    engine::TextGraphic* txtDesc = nullptr;
    engine::Image* imgTask = nullptr;
    UICtrl_RingInfo* ring = nullptr;
    engine::Button* btnStory = nullptr;
    engine::Image* imgHeartPros = nullptr;
    // The padlock over the face of a hero who may not visit yet.
    engine::Image* imgLock = nullptr;
    // Stands where the ring badge would be while the hero has no ring.
    engine::GameObject* noRing = nullptr;

    // Shows the row and works out its status (written into the shared row).
    void SetData(const Vo_HeroPtr& d) override;
    // Task once HeroUnlockK of the hero's request is within the best result
    // over all heroes, or when the hero asks for less than 99.
    static HeroStatus GetStatus(int64_t maxLv, const HeroDataVoWithRecord& heroDataVoWithRecord);
    void ShowPanelByStatus(HeroStatus status);
    void ShowTask(const HeroDataVoWithRecord& vo, HeroStatus status);
    void OnClickHeroStory();

    // How full the heart is: the last unlocked chapter over the last chapter,
    // kept within 0..1. A story of one chapter is full once it is read.
    static float HeartFill(const HeroDataVoWithRecord& vo);
};

}  // namespace rf
