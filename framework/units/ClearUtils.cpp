/*
 * Clear and Reset are opposites for a trail: one switches it off, the other on. Both erase the old
 * points, so a reused object draws no streak from its previous place.
 */
#include "framework/units/ClearUtils.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace rf {

void ClearUtils::Clear(engine::TrailRenderer* trail) {
    if (!trail) return;
    trail->Clear();
    trail->emitting = false;
    trail->SetEnabled(false);
}

void ClearUtils::Reset(engine::TrailRenderer* trail) {
    if (!trail) return;
    trail->Clear();
    trail->emitting = true;
    trail->SetEnabled(true);
}

void ClearUtils::Clear(engine::Rigidbody2D* body) {
    if (!body) return;
    body->SetVelocity(glm::vec2(0.0f));
}

void ClearUtils::Clear(engine::ParticleSystem* ps) {
    if (!ps) return;
    ps->Clear();
    ps->Stop(true);
}

}  // namespace rf
