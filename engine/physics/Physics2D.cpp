/*
 * Edits the layer matrix, one 32-bit mask per layer, and passes queries on to the active scene's
 * physics world. The matrix is static, so a change holds for every scene, and each change raises a
 * version number by which worlds can notice it. Queries look the world up anew on each call;
 * without one they return a default hit, null or an empty vector.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {
bool ValidLayer(int l) {
    return l >= 0 && l < 32;
}

PhysicsWorld2D* ActiveWorld() {
    Scene* s = Scene::Active();
    return s ? s->FindSystem<PhysicsWorld2D>() : nullptr;
}
}  // namespace

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // One layer outside 0 to 31 leaves both the matrix and its version untouched.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    auto a = static_cast<unsigned>(layer1), b = static_cast<unsigned>(layer2);
    if (ignore) {
        // Both directions are written to keep the matrix symmetric: ignoring 3 and 5 clears bit 5
        // of mask 3 and bit 3 of mask 5.
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
    ++matrixVersion_;
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // LayersCollide wraps its arguments, so 32 would be read as layer 0; an invalid layer is
    // reported as not ignored instead.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !LayersCollide(layer1, layer2);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? collides_[static_cast<unsigned>(layer)] : 0u;
}

void Physics2D::ResetSettings() {
    for (auto& m : collides_) m = AllLayers;
    // Counted on rather than set back to 0, so that a world holding an earlier number sees a
    // difference.
    ++matrixVersion_;
    queriesStartInColliders_ = true;
    queriesHitTriggers_ = true;
    autoSyncTransforms_ = true;
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask) {
    PhysicsWorld2D* w = ActiveWorld();
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    if (PhysicsWorld2D* w = ActiveWorld()) w->RaycastAll(origin, direction, distance, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, uint32_t layerMask) {
    PhysicsWorld2D* w = ActiveWorld();
    return w ? w->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld2D* w = ActiveWorld()) w->OverlapPointAll(point, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask) {
    PhysicsWorld2D* w = ActiveWorld();
    return w ? w->OverlapCircle(center, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld2D* w = ActiveWorld()) w->OverlapCircleAll(center, radius, layerMask, out);
    return out;
}

}  // namespace engine
