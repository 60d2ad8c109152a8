#include "game/screens/UICtrl_BulletComments.h"

#include <algorithm>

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
#include "framework/localization/Tr.h"
#include "game/services/BCommitService.h"

namespace rf {

void UICtrl_BulletComments::OnEvt(GameMsg* msg) {
    if (auto level = ReadBulletCommentPlay(*msg)) {
        if (*level <= 0)
            StopAllRoutines();
        else
            StartRoutine(PlayBC(*level));
    } else if (auto text = ReadBulletComment(*msg)) {
        CreateBulletComment(*text);
    }
}

engine::Routine UICtrl_BulletComments::PlayBC(int lv) {
    std::vector<std::string> texts;
    if (BCommitService::Instance) texts = BCommitService::Instance->GetListByLv(lv);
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

void UICtrl_BulletComments::CreateBulletComment(const std::string& commentText) {
    if (!bulletCommentContainer || !bulletCommentTemplate) {
        engine::Debug::LogWarning("UICtrl_BulletComments: no container or template for a comment");
        return;
    }
    engine::GameObject* copy = engine::Templates::Instantiate(bulletCommentTemplate, bulletCommentContainer);
    if (!copy) return;
    copy->SetActive(true);
    if (auto* label = copy->GetComponentInChildren<engine::RichText>(true)) label->SetText(TrContent(commentText));

    // World units here are the camera's: a hundred reference pixels each,
    // heights counted from the middle of the container.
    const float unit = WorldUnit();
    const glm::vec3 origin = bulletCommentContainer->transform().position();
    const float z = bulletCommentTemplate->transform().position().z;
    const int row = engine::Random::Range(-sizeH, sizeH);
    copy->transform().SetPosition({origin.x + sizeW * unit, origin.y + row * unit, z});

    engine::Ref<engine::GameObject> ref(copy);
    engine::DoMoveX(copy, origin.x - sizeW * unit, FlightSeconds())
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, ref] {
            auto& list = activeComments;
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [&](const engine::Ref<engine::GameObject>& r) { return !r || r == ref; }),
                list.end());
            if (engine::GameObject* go = ref.get()) go->scene()->Destroy(go);
        });
    activeComments.push_back(ref);
}

}  // namespace rf
