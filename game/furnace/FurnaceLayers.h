#pragma once
// The physics layers of the furnace and who meets whom.
//   "Obstacles": walls and the parts atoms bounce off (the aim line casts
//                against this layer only; receivers' aim probes sit here too).
//   "Atom":      atoms.
//   "Parts":     parts atoms pass through (lenses, multipliers).
// Atoms meet everything on the three layers, each other included (merges
// need atom contacts); the fixed layers ignore each other.
#include <cstdint>
#include <string>

namespace rf {

// The fixed physics step of the furnace: one step per frame at 60 frames a
// second, so atoms (moved on physics steps) fly at their full speed. The main
// scene gives it to engine::Time; the simulation and the furnace tests use it.
inline constexpr float kPhysicsStep = 1.0f / 60;

struct FurnaceLayers {
    static inline const std::string Obstacles = "Obstacles";
    static inline const std::string Atom = "Atom";
    static inline const std::string Parts = "Parts";
};

// Names the layers (keeping numbers already given to these names) and sets
// the collision matrix. Safe to call any number of times.
void EnsureFurnaceLayers();

// The layer numbers; EnsureFurnaceLayers must have run.
int ObstaclesLayer();
int AtomLayer();
int PartsLayer();
uint32_t ObstaclesMask();

}  // namespace rf
