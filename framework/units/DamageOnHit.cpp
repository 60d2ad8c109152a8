/*
 * Trigger and collision contacts share one path: the touched object is looked up in the registry,
 * and a unit found there loses hit points and is reported on the bus.
 */
#include "framework/units/DamageOnHit.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "framework/bus/EventBus.h"
#include "framework/units/IUnit.h"
#include "framework/units/Killable.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/UnitMsg.h"

namespace rf {

void DamageOnHit::Init(IUnit* owner, UnitContaner* registry) {
    unit = owner;
    unitContaner = registry;
}

void DamageOnHit::OnTriggerEnter2D(engine::Collider2D* other) {
    HitOther(other);
}

void DamageOnHit::OnCollisionEnter2D(const engine::Collision2D& c) {
    HitOther(c.collider());
}

void DamageOnHit::HitOther(engine::Collider2D* other) {
    UnitContaner* registry = unitContaner.get();
    if (!registry || !other) return;
    IUnit* target = registry->TryGetUnitObj(other->gameObject());
    if (!target) return;
    glm::vec3 here = transform().position();
    Hurt(target->killable.get(), other->ClosestPoint(glm::vec2(here.x, here.y)));
}

void DamageOnHit::Hurt(Killable* killable, glm::vec2 p) {
    if (!killable) return;
    int damage = engine::Random::Range(attrib.atkMin, attrib.atkMax);
    // A critRate of 25 makes the draws 0 to 24 critical. The cast cuts the fraction: damage 7 with
    // critK 1.5 gives 10.5 and so 10.
    if (engine::Random::Range(0, 100) < attrib.critRate) damage = static_cast<int>(attrib.critK * damage);
    // The damage comes before the message, so whoever hears of the hit finds the hit points
    // already lowered. Without a bus the hit still counts.
    killable->Damage(damage);
    EventBus* bus = EventBus::instance;
    if (!bus) return;
    GameMsg* msg = bus->GetNewMsg(Evts::MsgStr_UnitHit);
    WriteUnitHit(*msg, {static_cast<int32_t>(damage), damageFrom ? damageFrom.get() : unit.get(),
                        killable->unit.get(), unit.get(), p});
    bus->broadcast(msg, EventBus::DefaultTopic);
}

}  // namespace rf
