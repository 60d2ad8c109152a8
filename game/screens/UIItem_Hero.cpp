/*
 * Fills one hero card from its row and the hero's record in HeroService. SetData writes the plain
 * row fields first, then uses the record and the player's best result to work out the status,
 * which drives the face tint, padlock and task mark. Clicking the story button opens the story
 * screen by address.
 */
#include "game/screens/UIItem_Hero.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "framework/bus/EventBus.h"
#include "framework/data/PlayerData.h"
#include "framework/localization/Tr.h"
#include "framework/ui/URIHelper.h"
#include "game/presentation/ScreenKit.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/services/HeroService.h"

namespace rf {

namespace {

// Replaces only the first {0}, three characters long; a pattern without it comes back unchanged.
std::string Format1(std::string pattern, const std::string& arg) {
    auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, arg);
    return pattern;
}

}  // namespace

void UIItem_Hero::SetData(const Vo_HeroPtr& d) {
    model = d;
    if (!d) return;
    if (txtHeroTalk) txtHeroTalk->SetText(TrContent(d->talk));

    std::optional<HeroDataVoWithRecord> record;
    if (HeroService::Instance) record = HeroService::Instance->GetHeroInfo(d->id);

    if (txtLv) txtLv->SetText(std::to_string(d->lv));
    if (txtName) txtName->SetText(TrContent(d->name));
    if (imgFace) imgFace->SetSprite(kit::PictureSprite(d->heroiconPath));
    // Without a record the level, name, talk and face are already set, but the status and all that
    // depends on it stay as they were.
    if (!record) {
        engine::Debug::LogWarning("UIItem_Hero: no hero " + d->id);
        return;
    }
    if (txtDesc) txtDesc->SetText(Format1(Tr("UI_Heros_StartRequest", DescFormat), std::to_string(record->RequestML)));

    // With no player loaded the best result counts as 0.
    const int64_t best = PlayerData::curr ? PlayerData::curr->GetTotleBestML() : 0;
    d->status = GetStatus(best, *record);

    // A negative index means no chapter is unlocked, so there is nothing to open.
    if (btnStory) btnStory->gameObject()->SetActive(record->unlockStoryIdx >= 0);
    if (imgHeartPros) imgHeartPros->fillAmount = HeartFill(*record);

    if (ring) {
        ring->gameObject()->SetActive(d->ringData.has_value());
        if (d->ringData) ring->SetData(*d->ringData);
    }
    if (noRing) noRing->SetActive(!d->ringData.has_value());

    ShowPanelByStatus(d->status);
    // Must follow ShowPanelByStatus, which sets the face tint that ShowTask may paint over in
    // black.
    ShowTask(*record, d->status);
}

HeroStatus UIItem_Hero::GetStatus(int64_t maxLv, const HeroDataVoWithRecord& heroDataVoWithRecord) {
    return HeroService::IsUnlocked(heroDataVoWithRecord, maxLv) ? HeroStatus::Task : HeroStatus::Lock;
}

void UIItem_Hero::ShowPanelByStatus(HeroStatus status) {
    if (imgFace)
        imgFace->color = status == HeroStatus::Task ? glm::vec4(1, 1, 1, 1) : glm::vec4(0.5f, 0.5f, 0.5f, 1);
    if (imgLock) imgLock->gameObject()->SetActive(status == HeroStatus::Lock);
}

void UIItem_Hero::ShowTask(const HeroDataVoWithRecord& vo, HeroStatus status) {
    if (imgTask)
        imgTask->gameObject()->SetActive(status == HeroStatus::Task && !vo.IsFinishAllStory() &&
                                         !vo.debuging);
    if (vo.debuging && imgFace) imgFace->color = {0, 0, 0, 1};
}

void UIItem_Hero::OnClickHeroStory() {
    if (!model) return;
    if (EventBus* bus = EventBus::instance)
        bus->broadcast(bus->GetNewMsg(
            Evts::ExecUrl, "UI://UI_HeroStory/Open?heroId=" + URIHelper::EscapeDataString(model->id)));
}

// The index counts from 0, so it is divided by the last index: with 5 chapters, index 2 gives 2/4
// = 0.5 and index 4 gives 1. An index of -1 gives -0.25, clamped to 0. One chapter is handled
// apart to avoid dividing by zero, and an empty story gives 0.
float UIItem_Hero::HeartFill(const HeroDataVoWithRecord& vo) {
    const auto chapters = static_cast<int32_t>(vo.story.size());
    if (chapters <= 1) return chapters == 1 && vo.unlockStoryIdx >= 0 ? 1.0f : 0.0f;
    const float f = static_cast<float>(vo.unlockStoryIdx) / static_cast<float>(chapters - 1);
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace rf
