#pragma once
// What the furnace being stepped lends the parts and atoms inside it: the
// clock of its run and the random stream of its run. They read time and
// chance only from here, so a run's course depends on its furnace alone.
#include "engine/core/Random.h"

namespace rf {

namespace FurnaceRun {

// One furnace step is this long; a run's clock counts whole steps.
inline constexpr int kStepsPerSecond = 60;
inline constexpr double kStep = 1.0 / kStepsPerSecond;

// Seconds on the clock of the run being stepped (or last stepped).
float Now();
// The random stream of the run being stepped; outside a step a stream of its
// own that no run reads.
engine::RandomStream& Rng();

// While it lives, Now() and Rng() are those of one furnace's step.
class Stepping {
public:
    Stepping(double now, engine::RandomStream& rng);
    ~Stepping();
    Stepping(const Stepping&) = delete;
    Stepping& operator=(const Stepping&) = delete;

private:
    engine::RandomStream* before_;
};

}  // namespace FurnaceRun

}  // namespace rf
