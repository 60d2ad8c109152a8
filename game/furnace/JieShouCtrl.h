#pragma once
// The receiver: catches atoms and turns their power into magic light. The
// power goes into the power pool and is reported with Evts.PowGet, which the
// furnace adds to its tally of the atom's power type.
#include "game/furnace/IRongLuObjBase.h"

namespace rf {

class JieShouCtrl : public IRongLuObjBase {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace rf
