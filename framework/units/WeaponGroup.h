#pragma once
// The weapons of a unit by skill: a skill fires every weapon listed for it,
// aimed at the target (or along the owner's x axis without one).
#include <vector>

#include "engine/core/Component.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/units/IUnitComponent.h"
#include "framework/units/UnitHandle.h"
#include "framework/units/WeaponEnums.h"

namespace rf {

class IUnit;
class WeaponBase;

struct Skill2WeaponCfg {
    SkillId skillId = SkillId::None;
    std::vector<engine::Ref<WeaponBase>> weapon;
};

class WeaponGroup : public engine::Component, public IEvtHandle, public IUnitComponent {
public:
    std::vector<Skill2WeaponCfg> skill2WeaponCfgs;
    UnitRef<IUnit> src;  // the owner

    bool Enable() override { return isActiveAndEnabled(); }
    void SetUnit(IUnit* unit) override;
    virtual engine::GameObject* GetObj() { return gameObject(); }
    void OnEvt(GameMsg* msg) override { (void)msg; }
    virtual bool CanTigerrSkillId(SkillId id);
    // The group's own owner fires; the src argument is not used.
    virtual bool UseSkill(SkillId id, IUnit* src, IUnit* target);

    void Init();
    void FireBySkill(SkillId skillId, IUnit* target);
};

}  // namespace rf
