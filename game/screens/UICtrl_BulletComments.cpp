#include "game/screens/UICtrl_BulletComments.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/Tr.h"
#include "game/services/BCommitService.h"

namespace rf {

void UICtrl_BulletComments::OnEvt(GameMsg* msg) {
    if (auto level = ReadBulletCommentPlay(*msg)) {
        if (*level <= 0)
            StopAllRoutines();
        else
            StartRoutine(PlayBC(*level));
    } else if (auto text = ViewBulletComment(*msg)) {
        CreateBulletComment(*text);
    }
}

engine::Routine UICtrl_BulletComments::PlayBC(int lv) {
    std::vector<std::string> texts;
    if (BCommitService::Instance) texts = BCommitService::Instance->GetListByLv(lv);
    // The rows this playing keeps in the air at once are made now, so that
    // its later lines only take a row that is waiting.
    const auto inAir = static_cast<size_t>(std::ceil(FlightSeconds() / std::max(bcWait, 0.01f)));
    PrepareRows(std::min(texts.size(), inAir));
    for (size_t i = 0; i < texts.size(); ++i) {
        if (EventBus* bus = EventBus::instance) {
            GameMsg* m = bus->GetNewMsg(Evts::BulletCommentSend);
            WriteBulletComment(*m, texts[i]);
            bus->broadcast(m, EventBus::DefaultTopic);
        }
        if (i + 1 == texts.size()) break;
        co_await engine::WaitSeconds{bcWait};
    }
}

float UICtrl_BulletComments::WorldUnit() const {
    const engine::GameObject* at = bulletCommentContainer ? bulletCommentContainer : gameObject();
    auto* canvas = at->GetComponentInParent<engine::Canvas>();
    if (!canvas) return 1.0f;
    engine::Canvas* root = canvas->rootCanvas();
    return root->scaleFactor() * root->referencePixelsPerUnit;
}

void UICtrl_BulletComments::OnLanguageChanged() {
    for (auto& ref : activeComments)
        if (engine::GameObject* go = ref.get())
            if (auto* label = go->GetComponentInChildren<engine::RichText>(true))
                label->SetText(TrContent(label->text()));
}

UICtrl_BulletComments::Row* UICtrl_BulletComments::NewRow() {
    engine::GameObject* copy = engine::Templates::Instantiate(bulletCommentTemplate, bulletCommentContainer);
    if (!copy) return nullptr;
    // A few rows and places in the list at once, so that the next lines
    // find room without asking for more.
    if (rows_.capacity() == 0) rows_.reserve(4);
    if (activeComments.capacity() == 0) activeComments.reserve(4);
    Row row;
    row.go = engine::Ref<engine::GameObject>(copy);
    rows_.push_back(std::move(row));
    return &rows_.back();
}

UICtrl_BulletComments::Row* UICtrl_BulletComments::TakeRow() {
    // Rows lost with their objects are forgotten.
    std::erase_if(rows_, [](const Row& r) { return !r.go; });
    for (Row& r : rows_)
        if (!r.flying) return &r;
    return NewRow();
}

void UICtrl_BulletComments::PrepareRows(size_t count) {
    if (!bulletCommentContainer || !bulletCommentTemplate) return;
    std::erase_if(rows_, [](const Row& r) { return !r.go; });
    size_t waiting = 0;
    for (const Row& r : rows_) waiting += r.flying ? 0 : 1;
    for (; waiting < count; ++waiting) {
        Row* row = NewRow();
        if (!row) return;
        row->go->SetActive(false);
        SetFlight(*row);
        row->flight.Pause();  // until the row's first line
    }
}

void UICtrl_BulletComments::SetFlight(Row& row) {
    const float unit = WorldUnit();
    const float originX = bulletCommentContainer->transform().position().x;
    const float fromX = originX + sizeW * unit, toX = originX - sizeW * unit, seconds = FlightSeconds();
    // The row's last flight went this same way: it flies again (a flight
    // starts from where the row is put, the right edge).
    const bool same = row.fromX == fromX && row.toX == toX && row.seconds == seconds;
    if (same && row.flight.Restart()) return;
    row.flight.Kill();
    row.fromX = fromX;
    row.toX = toX;
    row.seconds = seconds;
    engine::GameObject* go = row.go.get();
    engine::Ref<engine::GameObject> ref(go);
    row.flight = engine::DoMoveX(go, toX, seconds)
                     .SetEase(engine::Ease::Linear)
                     .SetAutoKill(false)
                     .OnComplete([this, ref] { Landed(ref.get()); });
}

void UICtrl_BulletComments::Landed(engine::GameObject* go) {
    std::erase_if(activeComments,
                  [&](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == go; });
    for (Row& r : rows_)
        if (r.go.get() == go) r.flying = false;
    if (go) go->SetActive(false);
}

void UICtrl_BulletComments::CreateBulletComment(std::string_view commentText) {
    if (!bulletCommentContainer || !bulletCommentTemplate) {
        engine::Debug::LogWarning("UICtrl_BulletComments: no container or template for a comment");
        return;
    }
    Row* row = TakeRow();
    if (!row) return;
    engine::GameObject* go = row->go.get();
    row->flying = true;
    // The newest line is drawn over the ones in the air, as a new copy would be.
    go->transform().SetAsLastSibling();
    go->SetActive(true);
    if (auto* label = go->GetComponentInChildren<engine::RichText>(true)) {
        // Through a kept buffer: a line no longer than one seen before makes nothing new.
        LocalizationManager::ContentInto(lineText_, commentText);
        label->SetText(lineText_);
    }

    // World units here are the camera's: a hundred reference pixels each,
    // heights counted from the middle of the container.
    const float unit = WorldUnit();
    const glm::vec3 origin = bulletCommentContainer->transform().position();
    const float z = bulletCommentTemplate->transform().position().z;
    const int line = engine::Random::Range(-sizeH, sizeH);
    go->transform().SetPosition({origin.x + sizeW * unit, origin.y + line * unit, z});
    SetFlight(*row);
    activeComments.emplace_back(go);
}

}  // namespace rf
