#pragma once
// Hides a piece of interface on screens narrower than 1.7 : 1; on a button
// only its label goes, the button stays.
#include "engine/core/Component.h"

namespace rf {

class HideByPad : public engine::Component {
public:
    static constexpr float MinAspect = 1.7f;

    void Start() override;
    static bool IsPad();
};

}  // namespace rf
