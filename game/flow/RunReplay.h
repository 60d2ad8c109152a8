#pragma once
// Watch again: the settlement's last run played once more in its furnace,
// atom for atom (the same board, bought parts, upgrade levels and seed), with
// the running screen's bars and time, then back to the same settlement. A
// replay changes nothing: no ring, no gold, no best result, no save.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/bus/IEvtHandle.h"
#include "game/screens/FlowPort.h"

namespace rf {

class RongLuCtrl;
class UICtrl_Settlement;

class RunReplay : public engine::Component, public IEvtHandle, public ReplayPort {
public:
    static inline RunReplay* instance = nullptr;
    // Seconds between the replay's time-out and the settlement coming back,
    // as after a real run.
    static constexpr float kEndWait = 2.0f;

    // Replays the last run of the hero's furnace over the settlement screen.
    // False (nothing happens) when that furnace has not run yet.
    bool Play(const std::string& heroId, UICtrl_Settlement* settlement) override;
    // Ends a replay early (Cancel), or after its time-out.
    void Stop() override;
    bool playing() const override { return playing_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnEvt(GameMsg* msg) override;
    bool Enable() override { return true; }

private:
    engine::Ref<RongLuCtrl> furnace_;
    engine::Ref<UICtrl_Settlement> settlement_;
    bool playing_ = false;
    bool timedOut_ = false;
    float endAt_ = 0;
};

}  // namespace rf
