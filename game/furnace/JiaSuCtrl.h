#pragma once
// The accelerator: an atom that runs into it goes faster and gains power.
#include <cstdint>

#include "game/furnace/IRongLuObjBase.h"

namespace rf {

class JiaSuCtrl : public IRongLuObjBase {
public:
    float speedK = 1.5f;   // speed factor per hit
    int32_t AddPower = 1;  // power added per hit

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace rf
