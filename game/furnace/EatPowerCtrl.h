#pragma once
// The absorber: every atom that runs into it dies, whatever its type.
#include "game/furnace/IRongLuObjBase.h"

namespace rf {

class EatPowerCtrl : public IRongLuObjBase {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace rf
