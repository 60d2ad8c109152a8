#pragma once
// Where buffs are to be applied to a unit; it holds none yet.
#include "engine/core/Component.h"
#include "framework/units/IOnUpdateable.h"

namespace rf {

class UnitContaner;

class Bufferable : public engine::Component, public IOnUpdateable {
public:
    engine::Ref<UnitContaner> unitContaner;

    void Init(UnitContaner* registry);
    void OnUpdate() override {}
    void OnUpdatePerSecond() override {}
};

}  // namespace rf
