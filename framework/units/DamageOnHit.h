#pragma once
// Damage a unit deals to the registered units it touches.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "framework/units/UnitHandle.h"

namespace rf {

class IUnit;
class Killable;
class UnitContaner;

struct DamageAttribVo {
    int32_t atkMin = 0;
    int32_t atkMax = 0;    // exclusive
    int32_t critRate = 0;  // percent
    float critK = 1;       // critical multiplier
};

class DamageOnHit : public engine::Component {
public:
    DamageAttribVo attrib;
    engine::Ref<UnitContaner> unitContaner;
    UnitRef<IUnit> unit;        // the owner
    UnitRef<IUnit> damageFrom;  // credited with the damage instead of the owner, if set

    void Init(IUnit* owner, UnitContaner* registry);

    // Draws the damage, applies it and reports MsgStr_UnitHit at p.
    void Hurt(Killable* killable, glm::vec2 p);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

private:
    void HitOther(engine::Collider2D* other);
};

}  // namespace rf
