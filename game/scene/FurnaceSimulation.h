#pragma once
// One hero's furnace run without a window: the hero's board with the bought
// parts of a saved layout, on the virtual clock, reporting what it launched
// and caught. Used by `ringforge --simulate` and by the board checks.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/furnace/FurnaceLayers.h"
#include "game/furnace/RongLuObjDBVo.h"

namespace rf {

struct FurnaceSimulationOptions {
    std::string heroId;
    std::vector<RongLuObjDBVo> layout;  // bought parts; none by default
    std::optional<double> seconds;      // the run's own length when not given
    uint64_t seed = 1;                  // the run seed
    // Levels of the power-limit, aim-reflection and run-time upgrades.
    std::array<int32_t, 3> upgrades{0, 0, 0};
    // One frame of the virtual clock; the furnace always steps in its own
    // fixed steps, so by default every frame runs exactly one of them.
    double frameTime = kPhysicsStep;
};

struct FurnaceSimulationResult {
    std::string hero;
    uint64_t seed = 0;
    std::array<int32_t, 3> upgrades{0, 0, 0};
    double seconds = 0;
    int64_t frames = 0;
    int64_t launched = 0;
    int32_t caughtNormal = 0, caughtFengMo = 0, caughtTuLong = 0;
    double wallMs = 0;  // processor time the run took

    // {"hero":..,"seed":..,"upgrades":[..],"seconds":..,"frames":..,"launched":..,"caught":{"Normal":..,"FengMo":..,"TuLong":..},"wall_ms":..}
    std::string ToJson() const;
};

// The hero has no board.
class UnknownHeroError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds its own headless engine; there must be none running. Needs the data
// path to hold Cfg/model. Throws UnknownHeroError, or the furnace's own error
// for a layout naming an unknown part.
FurnaceSimulationResult RunFurnaceSimulation(const FurnaceSimulationOptions& opts);

}  // namespace rf
