#include "framework/units/WarTimer.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace rf {

WarTimer::WarTimer() {
    instance = this;
}

WarTimer::~WarTimer() {
    if (instance == this) instance = nullptr;
}

void WarTimer::Awake() {
    instance = this;
}

void WarTimer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WarTimer::DeferredExecution(float len, std::function<void()> action) {
    mDeferredExecutionData.push_back(DeferredExecutionData{timePassedInWar_ + len, std::move(action)});
}

void WarTimer::Update() {
    timePassedInWar_ += engine::Time::deltaTime();
    // Index walk: an action may schedule more calls.
    for (size_t i = 0; i < mDeferredExecutionData.size();) {
        if (mDeferredExecutionData[i].time > timePassedInWar_) {
            ++i;
            continue;
        }
        // Take the call out first: the action may add to the list and move it.
        auto action = std::move(mDeferredExecutionData[i].action);
        mDeferredExecutionData.erase(mDeferredExecutionData.begin() + static_cast<std::ptrdiff_t>(i));
        try {
            if (action) action();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("deferred call failed: ") + e.what());
        }
    }
}

}  // namespace rf
