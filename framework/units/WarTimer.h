#pragma once
// The game clock: seconds of scaled game time since the clock was created. It
// stands still while the game is paused (time scale 0). Units' deaths, effect
// lifetimes, weapon waits and the registry's per-second pass run on it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace rf {

struct DeferredExecutionData {
    float time = 0;  // due time on this clock
    std::function<void()> action;
};

class WarTimer : public engine::Component {
public:
    static inline WarTimer* instance = nullptr;

    std::vector<DeferredExecutionData> mDeferredExecutionData;

    WarTimer();
    ~WarTimer() override;

    float TimePassedInWar() const { return timePassedInWar_; }
    // The live clock's reading, 0 when there is no clock.
    static float Now() { return instance ? instance->timePassedInWar_ : 0.0f; }

    // Runs action once the clock has moved len seconds on.
    void DeferredExecution(float len, std::function<void()> action);
    void Reset() { timePassedInWar_ = 0; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float timePassedInWar_ = 0;
};

}  // namespace rf
