#pragma once
// A hero's request for this visit: the face, the name, the hero's line, the
// amounts of light asked for and the badge of the ring to make. The request
// is drawn when the address arrives and raised above the player's best for
// the hero when the screen shows; the raised one is what a start passes on.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/ui/UIIniter.h"
#include "game/screens/Vo_Mission.h"
#include "game/services/HeroDataVoWithRecord.h"
#include "game/services/HeroRingRequest.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_RingInfo;

class UICtrl_MissionInfo : public UIIniter {
public:
    static constexpr const char* MLFormat = "魔光含量> <color=yellow>{0}</color>";
    static constexpr const char* FMLFormat = "封魔属性><color=yellow>{0}</color>";
    static constexpr const char* LMLFormat = "屠龙属性><color=yellow>{0}</color>";

    Vo_Mission model;
    engine::Image* imgHero = nullptr;
    engine::TextGraphic* txtHeroName = nullptr;
    engine::TextGraphic* txtHeroDesc = nullptr;  // left as the scene has it
    engine::TextGraphic* txtHeroTalk = nullptr;
    engine::TextGraphic* txtRingRequestDesc = nullptr;
    UICtrl_RingInfo* ringInfo = nullptr;
    std::string heroId;
    std::optional<HeroDataVoWithRecord> info;
    std::optional<HeroRingRequest> requestInfo;
    std::optional<HeroDataVoWithRecord> heroDataVoWithRecord;

    void OnUriOpen(const ParamMap& p) override;
    void Show(bool isShow) override;
    // The player's best for the hero times a random factor in [MinMlPLus, MaxMlPLus].
    int32_t GetLastMaxML(const std::string& heroId) const;
    void SetData(const Vo_Mission& model);
    // The request lines of the current request, in the current language.
    std::string RequestLines() const;
    void OnLanguageChanged() override;
    void OnClickStart();
    void OnClickCannel();
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
