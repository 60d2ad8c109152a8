/*
 * Draws a hero's request, raises it to the player's level and shows it. OnUriOpen has to run
 * before Show, as it looks up the hero and draws the request that Show then raises and turns into
 * a Vo_Mission. requestInfo is the shared state: the text lines, the ring badge and the values
 * OnClickStart sends all come from it. A language change rebuilds only the texts. Start and cancel
 * leave the screen as flow events.
 */
#include "game/screens/UICtrl_MissionInfo.h"

#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"
#include "framework/localization/Tr.h"
#include "game/screens/FlowPort.h"
#include "game/services/GameCfgVo.h"
#include "game/presentation/ScreenKit.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace rf {

namespace {

std::string Format1(std::string pattern, int32_t v) {
    auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, std::to_string(v));
    return pattern;
}

void Send(FsmEvt evt, const EvtParamPtr& p) {
    if (!SendFlowEvt(evt, p))
        engine::Debug::LogWarning("UICtrl_MissionInfo: no game flow for " + engine::EnumName(evt));
}

}  // namespace

void UICtrl_MissionInfo::OnUriOpen(const ParamMap& p) {
    auto it = p.find("heroId");
    if (it == p.end()) engine::Debug::LogError("UI_MissionInfo opened without a heroId");
    heroId = it == p.end() ? std::string() : it->second;
    HeroService* heroes = HeroService::Instance;
    info = heroes ? heroes->GetHeroInfo(heroId) : std::nullopt;
    // Drawn once per address and kept, so the text, the badge and the start event speak of the
    // same request.
    requestInfo = heroes && info ? heroes->GetHeroRequest(*info) : std::nullopt;
    heroDataVoWithRecord = heroes ? heroes->GetHeroInfo(heroId) : std::nullopt;
}

void UICtrl_MissionInfo::Show(bool isShow) {
    UIIniter::Show(isShow);
    if (!isShow) return;
    Vo_Mission m;
    if (requestInfo) {
        if (heroDataVoWithRecord) m.heroIconPath = heroDataVoWithRecord->icon;
        if (info) m.heroName = TrContent(info->name);
        m.heroTalk = TrContent(requestInfo->talk);

        // The larger of the raised best and the drawn amount wins: 500 drawn against a raised best
        // of 660 gives 660. It is written back for RequestLines and OnClickStart. Showing again
        // without a new address draws a new factor but can never lower the demand.
        int32_t a = GetLastMaxML(heroId);
        if (a < requestInfo->ML) a = requestInfo->ML;
        requestInfo->ML = a;

        // Summed in 64 bits because ML may already be the largest int32. Amounts of 660, 50 and
        // 100 make 810, and 810 / 100 + 1 asks for level 9.
        const int64_t total = static_cast<int64_t>(a) + requestInfo->LML + requestInfo->FML;
        if (RingService::Instance)
            m.requestLv = RingService::Instance->GetLvCode(static_cast<int32_t>(total / 100 + 1));

        m.ringDesc = RequestLines();
    }
    SetData(m);
}

// The ML line is always present, the others only above zero: ML 660, FML 0 and LML 50 give two
// lines. Each line ends with a line break.
std::string UICtrl_MissionInfo::RequestLines() const {
    if (!requestInfo) return {};
    std::string lines = Format1(Tr("UI_Mission_ML", MLFormat), requestInfo->ML) + "\n";
    if (requestInfo->FML > 0) lines += Format1(Tr("UI_Mission_FML", FMLFormat), requestInfo->FML) + "\n";
    if (requestInfo->LML > 0) lines += Format1(Tr("UI_Mission_LML", LMLFormat), requestInfo->LML) + "\n";
    return lines;
}

void UICtrl_MissionInfo::OnLanguageChanged() {
    // The same request again (no new draw of the demand), in the new language.
    if (!requestInfo) return;
    // Starts from the shown model, so the picture and the ring level stay and only the texts are
    // replaced.
    Vo_Mission m = model;
    if (info) m.heroName = TrContent(info->name);
    m.heroTalk = TrContent(requestInfo->talk);
    m.ringDesc = RequestLines();
    SetData(m);
}

// Draws a new random factor at each call, so two calls may differ for the same best. Without
// player data the best is 0 and so is the result.
int32_t UICtrl_MissionInfo::GetLastMaxML(const std::string& id) const {
    const int32_t best = PlayerData::curr ? PlayerData::curr->GetBestMLByHero(id) : 0;
    const float raised =
        static_cast<float>(best) * engine::Random::Range(GameCfgVo::MinMlPLus, GameCfgVo::MaxMlPLus);
    // A best near the top of the range must not wrap around into a tiny demand.
    if (raised >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
    if (raised <= -2147483520.0f) return std::numeric_limits<int32_t>::min();
    // The cast drops the fraction: 660.9 becomes 660.
    return static_cast<int32_t>(raised);
}

void UICtrl_MissionInfo::SetData(const Vo_Mission& m) {
    // Kept for OnLanguageChanged, which builds its next model from this one.
    model = m;
    if (imgHero) {
        auto face = model.heroIconPath.empty() ? nullptr : kit::PictureSprite(model.heroIconPath);
        imgHero->SetSprite(face);
        // Without a picture the image would draw a blank box.
        imgHero->SetEnabled(face != nullptr);
    }
    if (txtHeroName) txtHeroName->SetText(model.heroName);
    if (txtHeroTalk) txtHeroTalk->SetText(model.heroTalk);
    if (txtRingRequestDesc) txtRingRequestDesc->SetText(model.ringDesc);
    if (ringInfo) ringInfo->SetDataUnkown(model.requestLv);
}

void UICtrl_MissionInfo::OnClickStart() {
    // The amounts are those on screen, after the raise in Show. Without a request all three go out
    // as int32 zeros.
    EvtParamPtr p = NewEvtParam();
    (*p)["HeroId"] = heroId;
    (*p)["need_ML"] = requestInfo ? requestInfo->ML : int32_t{0};
    (*p)["need_FML"] = requestInfo ? requestInfo->FML : int32_t{0};
    (*p)["need_LML"] = requestInfo ? requestInfo->LML : int32_t{0};
    Send(FsmEvt::StartMssion, p);
}

void UICtrl_MissionInfo::OnClickCannel() {
    EvtParamPtr p = NewEvtParam();
    (*p)["HeroId"] = heroId;
    Send(FsmEvt::Cannel, p);
}

}  // namespace rf
