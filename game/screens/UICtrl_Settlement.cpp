/*
 * Grades a finished run and records its ring. The needs, amounts, look and parameters are set
 * first; Show then draws the captions, works out the grade and saves the ring, and only a pass
 * also gives that ring to the hero and saves the player. The passing ring is put into the shared
 * parameters, which the buttons send on. Because every opening records a ring, a language switch
 * does not go through Show but redraws from the copy kept of the last one.
 */
#include "game/screens/UICtrl_Settlement.h"

#include "engine/core/GameObject.h"
#include "game/services/Economy.h"
#include "framework/localization/Tr.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/data/PlayerData.h"
#include "framework/fsm/FsmMsg.h"
#include "framework/localization/LangText.h"
#include "framework/localization/LocalizationManager.h"
#include "game/screens/FlowPort.h"
#include "game/screens/RingTexts.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace rf {

namespace {

// A caught amount from the parameters; the run state and the development
// buttons always put them there, so a missing one is only worth a warning.
int32_t ParamAmount(const EvtParamPtr& p, const std::string& key) {
    if (!HasParam(p, key)) engine::Debug::LogWarning("UICtrl_Settlement: no amount " + key + " in the parameters");
    // A missing amount counts as 0 and the settlement goes on.
    return ParamInt(p, key, 0);
}

constexpr const char* kShortColor = "#ff9a8f";
constexpr const char* kShortBy = "还差{0}";

}  // namespace

// --- set by the settlement state --------------------------------------------

AtomType2Slider* UICtrl_Settlement::FindBar(AtomPowerType t) {
    for (AtomType2Slider& bar : sliders)
        if (bar.type == t) return &bar;
    return nullptr;
}

// The need is stored twice: in the bar for the caption and in a field for the grade. A kind
// without a bar therefore still counts when the run is graded.
void UICtrl_Settlement::SetNeed(AtomPowerType powerType, int32_t v) {
    if (AtomType2Slider* bar = FindBar(powerType)) {
        if (engine::Slider* s = bar->slider.get()) s->SetMaxValue(static_cast<float>(v));
        bar->max = v;
    }
    switch (powerType) {
        case AtomPowerType::Normal:
            NeedML = v;
            break;
        case AtomPowerType::FengMo:
            NeedFML = v;
            break;
        case AtomPowerType::TuLong:
            NeedLML = v;
            break;
    }
}

// Goes the same two ways as SetNeed, to the bar and to the field that Grade reads.
void UICtrl_Settlement::SetHas(AtomPowerType t, int32_t v) {
    if (AtomType2Slider* bar = FindBar(t)) {
        if (engine::Slider* s = bar->slider.get()) s->SetValue(static_cast<float>(v));
        bar->has = v;
    }
    switch (t) {
        case AtomPowerType::Normal:
            HasML = v;
            break;
        case AtomPowerType::FengMo:
            HasFML = v;
            break;
        case AtomPowerType::TuLong:
            HasLML = v;
            break;
    }
}

void UICtrl_Settlement::SetEvtParam(EvtParamPtr p) {
    evtParams = std::move(p);
}

void UICtrl_Settlement::SetRingRes(std::optional<RingResCfgVo> look) {
    ringResCfgVo = std::move(look);
}

// --- grading ----------------------------------------------------------------

float UICtrl_Settlement::Ratio(int32_t has, int32_t need) {
    return economy::Ratio(has, need);
}

ResultType UICtrl_Settlement::GetResultType(float p, float pFMl, float pLMl) {
    return economy::GradeRatios(p, pFMl, pLMl);
}

// Worked out anew from the fields at each call, so the title stays the same after a language
// switch as long as no need or amount was changed since.
ResultType UICtrl_Settlement::Grade() const {
    return GetResultType(Ratio(HasML, NeedML), Ratio(HasFML, NeedFML), Ratio(HasLML, NeedLML));
}

std::string UICtrl_Settlement::GetReviewLvStr(ResultType p) {
    switch (p) {
        case ResultType::OK:
            return Tr("UI_Settlement_OK", "铸造成功");
        case ResultType::More:
            return Tr("UI_Settlement_More", "超出预期");
        case ResultType::Perfect:
            return Tr("UI_Settlement_Perfect", "完美之作");
        case ResultType::Fail:
            return Tr("UI_Settlement_Fail", "铸造失败");
    }
    return {};
}

// The grade's own value is the index, so the pictures in flgLvSpr must stand in the order of
// ResultType. A grade without a picture gives null.
std::shared_ptr<engine::Sprite> UICtrl_Settlement::GetSprByP(ResultType r) const {
    auto i = static_cast<int32_t>(r);
    if (i < 0 || static_cast<size_t>(i) >= flgLvSpr.size()) return nullptr;
    return flgLvSpr[static_cast<size_t>(i)];
}

// The two buttons exclude each other: a failed run can only be given up, any other only taken on
// to the sale.
void UICtrl_Settlement::SetBtnView(ResultType r) {
    bool fail = r == ResultType::Fail;
    if (engine::Button* b = btnGG.get()) b->gameObject()->SetActive(fail);
    if (engine::Button* b = btnToSell.get()) b->gameObject()->SetActive(!fail);
}

std::string UICtrl_Settlement::SoundOf(ResultType r) {
    switch (r) {
        case ResultType::OK:
            return "S/Opening Magic Chest 01";
        case ResultType::More:
            return "S/Opening Magic Chest 02";
        case ResultType::Perfect:
            return "S/Opening Magic Chest 03";
        case ResultType::Fail:
            return {};
    }
    return {};
}

void UICtrl_Settlement::SoundPlayer(ResultType r) {
    std::string res = SoundOf(r);
    SoundMgr* mgr = SoundMgr::Instance();
    // A failure has no sound, so its empty path ends here, as does a game without a sound manager.
    if (res.empty() || !mgr) return;
    try {
        mgr->PlaySound("UI", res, gameObject(), 1.0f);
    } catch (const std::exception& e) {
        // A missing sound must not keep the result from showing.
        engine::Debug::LogException(e);
    }
}

std::string UICtrl_Settlement::GetNameByPowerType(AtomPowerType powerType) {
    return AtomType2Slider::NameOf(powerType);
}

// --- buttons ----------------------------------------------------------------

void UICtrl_Settlement::OnClickGG() {
    SendFlowEvt(FsmEvt::GG, evtParams);
}

void UICtrl_Settlement::OnClickToSell() {
    SendFlowEvt(FsmEvt::ConfirmSettlement, evtParams);
}

void UICtrl_Settlement::OnClickReplay() {
    if (ReplayPort* replay = ReplayPort::instance) replay->Play(ParamText(evtParams, "HeroId"), this);
}

// --- showing ----------------------------------------------------------------

std::string UICtrl_Settlement::Caption(const AtomType2Slider& bar) {
    std::string name = GetNameByPowerType(bar.type);
    int32_t m = bar.SliderMax();
    if (m <= 0) return AtomType2Slider::NoneCaption(name);
    std::string h = std::to_string(bar.has);
    // Enough was caught, so the count is written plainly, even when it is above the need.
    if (bar.has >= m) return Tr("UI_Runing_Count", "{0}({1}/{2})", {name, h, std::to_string(m)});
    // A shortfall in a light red that stands out on the purple window, and how much was missing.
    LocalizationManager* lm = LocalizationManager::Instance();
    // The fallback wording serves both a missing language manager and, as the default passed
    // along, the lookup itself. For 30 caught of 50 the number filled in is 20.
    std::string shortBy = LangText::Format(lm ? lm->GetValue("UI_Settlement_Short", kShortBy) : kShortBy,
                                           {std::to_string(m - bar.has)});
    // The tags go around the caught number alone. With 30 of 50 the 30 is coloured inside the
    // brackets, and the 20 still missing follows after two spaces in the same colour.
    h = "<color=" + std::string(kShortColor) + ">" + h + "</color>";
    return Tr("UI_Runing_Count", "{0}({1}/{2})", {name, h, std::to_string(m)}) + "  <color=" + kShortColor + ">" +
           shortBy + "</color>";
}

void UICtrl_Settlement::OnLanguageChanged() {
    // The captions of the run already graded; no ring is made again.
    if (!shownRing_) return;
    for (AtomType2Slider& bar : sliders) bar.SetTitle(Caption(bar));
    if (engine::TextGraphic* t = txtTitle.get()) t->SetText(GetReviewLvStr(Grade()));
    const RingDataDBVo& ring = *shownRing_;
    if (UICtrl_RingInfo* badge = mNewRing.get())
        badge->SetData(ring.ResIconPath, ring.ML, ring.FML, ring.LML, RingTexts::Name(ring));
    if (engine::TextGraphic* t = txtNewRingDesc.get()) t->SetText(RingTexts::Desc(ring));
}

void UICtrl_Settlement::Show(bool isShow) {
    UIIniter::Show(isShow);
    if (!isShow) return;
    for (AtomType2Slider& bar : sliders) {
        if (engine::Slider* s = bar.slider.get()) s->SetMaxValue(static_cast<float>(bar.max));
        bar.SetTitle(Caption(bar));
    }

    // The grade rests on the need and has fields, while the ring below takes its amounts from the
    // parameters. Whoever opens the screen must fill both from the same run, or the grade will not
    // fit the ring.
    ResultType r = Grade();
    if (engine::TextGraphic* t = txtTitle.get()) t->SetText(GetReviewLvStr(r));
    if (engine::Image* img = imgFlgLv.get()) img->SetSprite(GetSprByP(r));
    SetBtnView(r);

    int32_t ml = ParamAmount(evtParams, "has_ML");
    int32_t fml = ParamAmount(evtParams, "has_FML");
    int32_t lml = ParamAmount(evtParams, "has_LML");

    RingService* rings = RingService::Instance;
    // Thrown before anything is recorded, though the title, the flag and the buttons already show
    // the grade.
    if (!rings) throw engine::Exception("UICtrl_Settlement: no ring service");
    // The look the player saw last in the run is kept. Only a run that brought none, for instance
    // one without a catch, has a look drawn here.
    RingResCfgVo look = ringResCfgVo ? *ringResCfgVo : rings->GetRandomResVo(ml, fml, lml);
    // Comes before the pass is checked, and each opening adds another ring, so Show(true) must be
    // called once per run.
    RingDataDBVo newRing = rings->SaveNewRing(ml, fml, lml, look);
    shownRing_ = newRing;
    if (UICtrl_RingInfo* badge = mNewRing.get())
        badge->SetData(newRing.ResIconPath, ml, fml, lml, RingTexts::Name(newRing));
    if (engine::TextGraphic* t = txtNewRingDesc.get()) {
        t->SetText(RingTexts::Desc(newRing));
        // A long description scrolls; each ring starts at its top.
        if (auto* scroll = t->gameObject()->GetComponentInParent<engine::ScrollRect>()) {
            // Movement left over from an earlier scroll would otherwise carry the text away from
            // the top again. Only the vertical position is reset; the horizontal one is kept.
            scroll->StopMovement();
            if (engine::RectTransform* content = scroll->content())
                content->SetAnchoredPosition({content->anchoredPosition().x, 0});
        }
    }

    std::string heroId = ParamText(evtParams, "HeroId");
    bool passed = r != ResultType::Fail;
    if (passed) {
        if (HeroService::Instance) HeroService::Instance->Ring2Hero(heroId, newRing);
        if (PlayerData* player = PlayerData::curr) {
            // Tried before the save below, so a new record goes into it. The banner appears only
            // for a record, but the save happens on every pass.
            if (player->Try2SetMaxML(heroId, ml)) {
                if (EventBus* bus = EventBus::instance)
                    bus->broadcast(bus->GetNewMsg(Evts::BigTipes, Tr("UI_Settlement_NewRecord", "你刷新了最高记录")),
                                   EventBus::DefaultTopic);
            }
            player->Save();
        }
        // The set may never have been handed over. It is made here so that the ring has a place to
        // travel in when the sale button sends it; a failed run adds no ring.
        if (!evtParams) evtParams = NewEvtParam();
        (*evtParams)["newRing"] = newRing;
    }
    // A failed casting makes no ring worth showing (it is kept in the records all the same).
    if (UICtrl_RingInfo* badge = mNewRing.get()) badge->gameObject()->SetActive(passed);
    // The caption and the details go with the badge, while the tips panel takes their place after
    // a failure.
    if (engine::GameObject* c = newRingCaption.get()) c->SetActive(passed);
    if (engine::GameObject* p = panel_RingDetail.get()) p->SetActive(passed);
    if (engine::GameObject* p = panel_Tipes.get()) p->SetActive(!passed);
    SoundPlayer(r);
}

}  // namespace rf
