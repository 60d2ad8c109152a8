#pragma once
// The gold counter: the player's gold every frame, never more than max.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_ResGold : public engine::Component {
public:
    engine::TextGraphic* txtCount = nullptr;
    int32_t max = 99;

    void Update() override;

    // What the counter shows for that much gold.
    static int64_t Shown(int64_t gold, int32_t max) { return gold < max ? gold : max; }
};

}  // namespace rf
