/*
 * Runs the job on the first tick, or one interval later with cdAtStart, and then whenever the
 * interval has passed since the last run.
 */
#include "framework/fsm/FsmStatusTimer.h"

#include "engine/core/Time.h"

namespace rf {

void FsmStatusTimer::Tick(float now) {
    if (engine::Time::timeScale() == 0) return;  // paused
    if (LastRunTime != 0) {
        if (now >= LastRunTime + interval) {
            Run();
            // Counted from this tick: with interval 1, a run at 6.3 makes 7.3 the next.
            LastRunTime = now;
            OnUpdate(interval);
        } else {
            OnUpdate(LastRunTime + interval - now);
        }
    } else if (!cdAtStart) {
        Run();
        LastRunTime = now;
        OnUpdate(interval);
    } else {
        LastRunTime = now;
    }
}

}  // namespace rf
