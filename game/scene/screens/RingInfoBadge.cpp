#include "game/scene/screens/RingInfoBadge.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/screens/UICtrl_RingInfo.h"

namespace rf {

UICtrl_RingInfo* BuildRingInfo(engine::GameObject* parent, const std::string& name, const kit::Place& p) {
    using namespace kit;
    auto* root = Node(parent, name, p);
    auto* badge = root->AddComponent<UICtrl_RingInfo>();
    float side = std::min(p.size.x, p.size.y);
    badge->imgBoard = SkinImage(root, "imgBoard", "Panel_Card", Centre({side, side}, {0, side * 0.08f}));
    // A ring not made yet shows this picture as a black silhouette.
    badge->imgRing =
        Picture(badge->imgBoard->gameObject(), "imgRing", "T/Ring/pt_mu", Centre({side * 0.72f, side * 0.72f}));
    auto* lv = SkinImage(root, "LvBack", "Badge_Level", Centre({side * 0.38f, side * 0.38f}, {-side * 0.36f, side * 0.42f}));
    int lvSize = static_cast<int>(side * 0.17f);
    badge->txtLv = Label(lv->gameObject(), "txtLv", "", lvSize, color::Gold, Fill(side * 0.04f));
    // Codes such as "SS+" shrink to stay inside the badge.
    badge->txtLv->SetAutoSizeRange(std::max(10, lvSize / 2), lvSize);
    badge->txtLv->SetAutoSize(true);
    badge->txtName = Label(root, "txtName", "", font::Small, color::Text,
                           {{0, 0}, {1, 0}, {0.5f, 1}, {100, 48}, {0, 0}});
    // A little wider than the badge; longer names (English ones) shrink to fit.
    badge->txtName->SetAutoSizeRange(16, font::Small);
    badge->txtName->SetAutoSize(true);
    return badge;
}

}  // namespace rf
