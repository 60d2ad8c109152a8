#pragma once
// Shows costly objects only on devices that draw fast enough.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/platform/ProfileStatus.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class HideOnProfiler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> HideOnLow;
    ProfileStatus HideProfileStatus = ProfileStatus::LowFPS;

    // Each object of HideOnLow is active exactly when HideProfileStatus is
    // below the current frame-rate class.
    void Chk2Hide();
};

}  // namespace rf
