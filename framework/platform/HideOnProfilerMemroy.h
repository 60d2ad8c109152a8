#pragma once
// Leaves its object out on devices with too little memory.
#include "engine/core/Component.h"
#include "framework/platform/MemoryStatus.h"

namespace rf {

class HideOnProfilerMemroy : public engine::Component {
public:
    MemoryStatus HideMemoryStatus = MemoryStatus::LowMemory;

    // Its object is active exactly when the memory class is at least HideMemoryStatus.
    void Start() override;
};

}  // namespace rf
