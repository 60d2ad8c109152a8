#pragma once
// The settlement screen, shown after a run: it grades the catch against the
// hero's request, shows the grade's title and flag, makes the new ring and
// shows it, gives it to the hero and records the best result when the run
// passed, plays the grade's sound, and leads on to the sale (a pass) or back
// to the heroes (a failure).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/fsm/EvtParam.h"
#include "framework/ui/UIIniter.h"
#include "game/furnace/AtomTypes.h"
#include "game/screens/AtomType2Slider.h"
#include "game/services/ResultType.h"
#include "game/services/RingDataDBVo.h"
#include "game/services/RingResCfgVo.h"

namespace engine {
class Button;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_RingInfo;

class UICtrl_Settlement : public UIIniter {
public:
    engine::Ref<engine::TextGraphic> txtTitle;
    engine::Ref<UICtrl_RingInfo> mNewRing;
    // The caption over the new ring; with the ring, shown only for a pass.
    engine::Ref<engine::GameObject> newRingCaption;
    engine::Ref<engine::TextGraphic> txtNewRingDesc;
    engine::Ref<engine::Image> imgFlgLv;
    // The flag of each grade, indexed by the grade's value.
    std::array<std::shared_ptr<engine::Sprite>, 4> flgLvSpr;
    std::vector<AtomType2Slider> sliders;
    engine::Ref<engine::Button> btnGG;
    engine::Ref<engine::Button> btnToSell;
    engine::Ref<engine::Button> btnReplay;
    EvtParamPtr evtParams;
    // The look chosen during the run; kept until the next run reports one.
    std::optional<RingResCfgVo> ringResCfgVo;
    engine::Ref<engine::GameObject> panel_RingDetail;
    engine::Ref<engine::GameObject> panel_Tipes;
    int32_t NeedML = 0, HasML = 0;
    int32_t NeedFML = 0, HasFML = 0;
    int32_t NeedLML = 0, HasLML = 0;

    void SetNeed(AtomPowerType powerType, int32_t v);
    void SetHas(AtomPowerType t, int32_t v);
    void SetEvtParam(EvtParamPtr evtParams);
    void SetRingRes(std::optional<RingResCfgVo> ringResCfgVo);

    // The grade from the three ratios caught / asked for (plain, seal, slayer).
    static ResultType GetResultType(float p, float pFMl, float pLMl);
    // The grade of the six Need/Has amounts.
    ResultType Grade() const;
    static std::string GetReviewLvStr(ResultType p);
    std::shared_ptr<engine::Sprite> GetSprByP(ResultType r) const;
    void SetBtnView(ResultType r);
    void SoundPlayer(ResultType r);
    static std::string GetNameByPowerType(AtomPowerType powerType);
    // The sound of a grade ("" for none).
    static std::string SoundOf(ResultType r);

    void OnClickGG();
    void OnClickToSell();
    // Watch again: the run replayed in its furnace, then this screen as it was.
    void OnClickReplay();
    void OnEvt(GameMsg*) override {}
    void Show(bool isShow) override;
    void OnLanguageChanged() override;

    // The bar caption: grey "(无)" when nothing was asked for, a red count when short.
    static std::string Caption(const AtomType2Slider& bar);
    // caught / asked for in single precision; asking for nothing gives
    // infinity when something was caught and no number when nothing was.
    static float Ratio(int32_t has, int32_t need);

private:
    AtomType2Slider* FindBar(AtomPowerType t);
    std::optional<RingDataDBVo> shownRing_;  // the ring this showing made
};

}  // namespace rf
