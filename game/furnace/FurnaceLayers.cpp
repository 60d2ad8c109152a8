/*
 * Gives the three furnace layers their numbers and sets which of them collide. EnsureFurnaceLayers
 * must run first; the getters look the names up anew at each call and throw when one is missing.
 */
#include "game/furnace/FurnaceLayers.h"

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"

namespace rf {

namespace {

// The number a layer name gets when it has none yet: its preferred slot if
// that is free, else the first free slot from 8 up (0..7 are the engine's).
int Ensure(const std::string& name, int preferred) {
    int l = engine::LayerMask::NameToLayer(name);
    if (l >= 0) return l;
    if (engine::LayerMask::LayerToName(preferred).empty()) {
        engine::LayerMask::Define(preferred, name);
        return preferred;
    }
    for (int i = 8; i < 32; ++i) {
        if (engine::LayerMask::LayerToName(i).empty()) {
            engine::LayerMask::Define(i, name);
            return i;
        }
    }
    throw engine::Exception("no free physics layer for " + name);
}

int Need(const std::string& name) {
    int l = engine::LayerMask::NameToLayer(name);
    // Throws instead of passing on a negative number, which ObstaclesMask would use as a shift
    // count.
    if (l < 0) throw engine::Exception("the furnace layers are not set up: no layer " + name);
    return l;
}

}  // namespace

// Numbers depend on the order of these calls. If a foreign layer holds 8 and the rest are free,
// Obstacles takes 9, Atom then finds 9 taken and gets 10, and Parts gets 11. So code must ask for
// the numbers, not assume them.
void EnsureFurnaceLayers() {
    int obstacles = Ensure(FurnaceLayers::Obstacles, 8);
    int atom = Ensure(FurnaceLayers::Atom, 9);
    int parts = Ensure(FurnaceLayers::Parts, 10);
    using engine::Physics2D;
    Physics2D::IgnoreLayerCollision(atom, atom, false);
    Physics2D::IgnoreLayerCollision(atom, obstacles, false);
    Physics2D::IgnoreLayerCollision(atom, parts, false);
    Physics2D::IgnoreLayerCollision(obstacles, obstacles, true);
    Physics2D::IgnoreLayerCollision(obstacles, parts, true);
    Physics2D::IgnoreLayerCollision(parts, parts, true);
}

int ObstaclesLayer() {
    return Need(FurnaceLayers::Obstacles);
}
int AtomLayer() {
    return Need(FurnaceLayers::Atom);
}
int PartsLayer() {
    return Need(FurnaceLayers::Parts);
}
uint32_t ObstaclesMask() {
    return 1u << static_cast<unsigned>(ObstaclesLayer());
}

}  // namespace rf
