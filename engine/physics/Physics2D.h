#pragma once
// Settings of the 2D physics shared by every scene (the layer collision matrix,
// how queries behave) and the queries against the active scene's world.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    // Everything but the "Ignore Raycast" layer (2).
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Whether ray casts that start inside a collider report it (at distance 0).
    // Point and circle overlaps are plain overlap tests either way.
    static bool queriesStartInColliders() { return queriesStartInColliders_; }
    static void SetQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }

    // Whether queries report trigger colliders.
    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    static void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // Whether a query first pushes the transforms that code moved since the
    // last step into the bodies, so it sees objects where the code put them.
    static bool autoSyncTransforms() { return autoSyncTransforms_; }
    static void SetAutoSyncTransforms(bool on) { autoSyncTransforms_ = on; }

    // The layer collision matrix. Colliders on an ignored pair of layers
    // neither collide nor trigger; a change also ends contacts that exist.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that `layer` collides with, as a mask.
    static uint32_t GetLayerCollisionMask(int layer);
    // The contact filter's test inside the step, kept branch-free.
    static bool LayersCollide(int a, int b) {
        return (collides_[static_cast<unsigned>(a) & 31u] >> (static_cast<unsigned>(b) & 31u)) & 1u;
    }
    // Bumped by every change of the matrix, so worlds know to filter again.
    static uint32_t layerMatrixVersion() { return matrixVersion_; }
    // Back to defaults: every layer collides with every layer, queries report
    // triggers and start-inside colliders, transforms sync before queries.
    static void ResetSettings();

    // Queries against the active scene's physics world (none when it has none).
    // `direction` need not be normalised; `distance` is in world units.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = Infinity,
                                uint32_t layerMask = DefaultRaycastLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                                float distance = Infinity,
                                                uint32_t layerMask = DefaultRaycastLayers);
    // A collider containing the point (the newest one when several do).
    static Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point,
                                                    uint32_t layerMask = DefaultRaycastLayers);
    // A collider overlapping the circle (the newest one when several do).
    static Collider2D* OverlapCircle(glm::vec2 center, float radius,
                                     uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius,
                                                     uint32_t layerMask = DefaultRaycastLayers);

private:
    static inline bool queriesStartInColliders_ = true;
    static inline bool queriesHitTriggers_ = true;
    static inline bool autoSyncTransforms_ = true;
    static inline uint32_t matrixVersion_ = 0;
    static inline uint32_t collides_[32] = {
        AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers,
        AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers,
        AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers,
        AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers, AllLayers};
};

}  // namespace engine
