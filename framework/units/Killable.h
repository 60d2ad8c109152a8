#pragma once
// A unit's hit points.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "framework/units/IOnUpdateable.h"
#include "framework/units/UnitHandle.h"

namespace rf {

class IUnit;
class UnitContaner;

struct KillableAttribVo {
    int32_t maxHp = 0;
    int32_t defense = 0;
    int32_t hpUpperSercond = 0;  // hit points regained per second
};

class Killable : public engine::Component, public IOnUpdateable {
public:
    KillableAttribVo attrib;
    int32_t hp = 0;
    bool isInvincible = false;
    bool isDead = false;
    std::function<void(Killable*, int, int)> OnHpChange;  // (this, hit points, maximum)
    std::function<void(int, int)> OnDamage;               // (damage, hit points after it)
    std::function<void()> OnDead;
    engine::Ref<UnitContaner> unitContaner;
    UnitRef<IUnit> unit;

    void OnUpdate() override {}
    void OnUpdatePerSecond() override;

    void OnEnable() override { ResetKillable(); }
    void ResetKillable();
    void Init(IUnit* src, UnitContaner* registry);

    bool IsDead() const { return isDead; }
    bool IsWillDead(int damage) const { return hp - damage <= 0; }
    // Stores at most the maximum but reports the value given.
    void SetHp(int hp, int change);
    // True when the hit leaves no hit points. A dead unit is hit the same way again.
    bool Damage(int damage);
    void ForceDead();
};

}  // namespace rf
