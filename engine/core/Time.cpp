#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time_ = delta_ = unscaledDelta_ = unscaledTime_ = realtime_ = fixedTime_ = 0;
    timeScale_ = 1.0f;
    fixedDelta_ = 0.02f;
    frameCount_ = 0;
}

void Time::BeginFrame(double realDelta) {
    // A long stall (a debugger, a dragged window) must not become one huge step.
    double clamped = realDelta > 1.0 / 3.0 ? 1.0 / 3.0 : realDelta;
    realtime_ += realDelta;
    unscaledDelta_ = clamped;
    unscaledTime_ += clamped;
    delta_ = clamped * timeScale_;
    time_ += delta_;
    ++frameCount_;
}

}  // namespace engine
