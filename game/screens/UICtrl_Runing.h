#pragma once
// The running screen, shown over the furnace while it runs: the time left,
// one bar per kind of light (caught against asked for) and a ring badge whose
// look follows the tallies. It tells the furnace which look is current, and
// offers pause, cancel and, in the development environment, two buttons that
// end the run with made-up results.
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
#include "game/services/RingResCfgVo.h"

namespace engine {
class Sprite;
class TextGraphic;
}

namespace rf {

class UICtrl_RingInfo;

class UICtrl_Runing : public UIIniter {
public:
    engine::Ref<engine::TextGraphic> txtCDTimer;
    engine::Ref<UICtrl_RingInfo> ring;
    // Element i is the bar of the light kind of value i (Normal, FengMo, TuLong).
    std::vector<AtomType2Slider> sliders;
    std::string heroId;
    std::optional<RingResCfgVo> ringResCfgVo;  // empty until the first catch picks one
    EvtParamPtr evtParams;
    engine::Ref<engine::TextGraphic> txtPause;  // the pause button's caption
    engine::Ref<engine::GameObject> pausedVeil;  // shown over the furnace while paused

    // The bar at index type (not searched: the bars are in kind order). A
    // kind without a bar throws.
    void SetMax(AtomPowerType type, int32_t max);
    void SetEvtParam(EvtParamPtr evtParams);
    // Opening clears every bar and shows a ring not yet decided.
    void Show(bool isShow) override;
    void OnLanguageChanged() override;
    void OnEvt(GameMsg* msg) override;

    // What the first bar of that kind caught; 0 without one.
    int32_t GetCurrValue(AtomPowerType type) const;
    static std::string GetNameByPowerType(AtomPowerType powerType);
    // second seconds (rounded to the millisecond) in the duration format f.
    static std::string FormatStr(const std::string& f, float second);
    // Picks a look for the current tallies, shows it and tells the furnace.
    void SetRingIcon();
    void ResetUI() {}

    // Pause holds the whole furnace, its clock too, and says so; a second
    // press resumes where it stood.
    void OnClickPause();
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void OnClickCannel();
    void OnClickDebug_Finish();
    void OnClickDebug_Fail();

    // The bar caption: grey "(无)" when nothing was asked for, else "N(h/m)".
    static std::string Caption(const AtomType2Slider& bar);
    // The same written into out, with name as the kept buffer of the kind's
    // name (both keep their capacity, so a catch allocates nothing).
    static void CaptionInto(std::string& out, std::string& name, const AtomType2Slider& bar);

private:
    bool paused_ = false;
    // Kept buffers of the texts written at every catch.
    std::string caption_, kindName_, ringName_;
    // The pictures of every ring look, held while the screen is open, so a
    // look first drawn in the middle of a run is already loaded.
    std::vector<std::shared_ptr<engine::Sprite>> looks_;
    void WriteCaption(AtomType2Slider& bar);
    // The shared parameter set, made when none was handed over.
    EvtParam& Params();
    static void RemoveResults(EvtParam& p);
};

}  // namespace rf
