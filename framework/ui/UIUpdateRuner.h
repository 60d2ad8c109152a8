#pragma once
// Calls per-frame and per-second updates on the screen controllers that ask for them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/units/IOnUpdateable.h"

namespace rf {

class UIUpdateRuner : public engine::Component {
public:
    std::vector<IOnUpdateable*> onUpdateables;
    engine::WaitSeconds wfs1{1.0f};

    void Start() override;
    void Update() override;

private:
    engine::Routine PerSecond();
    std::vector<engine::Ref<engine::Component>> owners_;  // liveness of each entry
};

}  // namespace rf
