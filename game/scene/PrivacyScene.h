#pragma once
#include <memory>

#include "engine/core/Scene.h"

namespace rf {

// The name the first scene goes by.
inline constexpr const char* kPrivacySceneName = "Privacy";

// The game's first scene: the privacy consent. It goes on to the scene
// "Main" at once when the policy was accepted before, otherwise when the
// player accepts it.
std::unique_ptr<engine::Scene> BuildPrivacyScene();

}  // namespace rf
