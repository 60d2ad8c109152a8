#pragma once
// Frame time. In a window the clock is the real one; headless it is a virtual
// clock that moves exactly one frame time per frame, so runs are repeatable.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled game time since start-up and of this frame.
    static float time() { return static_cast<float>(time_); }
    static float deltaTime() { return static_cast<float>(delta_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    // Time since start-up that no pause or time scale touches.
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static int64_t frameCount() { return frameCount_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float s) { fixedDelta_ = s; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    // The clocks the fixed steps are counted against, at full precision.
    static double timeAsDouble() { return time_; }
    static double fixedTimeAsDouble() { return fixedTime_; }

    // Driven by the main loop.
    static void Reset();
    static void BeginFrame(double realDelta);
    static void AdvanceFixed() { fixedTime_ += fixedDelta_; }
    static void SetVirtualFrameTime(double s) { virtualFrame_ = s; }
    static double virtualFrameTime() { return virtualFrame_; }

private:
    static inline double time_ = 0, delta_ = 0, unscaledDelta_ = 0, unscaledTime_ = 0, realtime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float timeScale_ = 1.0f, fixedDelta_ = 0.02f;
    static inline int64_t frameCount_ = 0;
    static inline double virtualFrame_ = 1.0 / 60.0;
};

}  // namespace engine
