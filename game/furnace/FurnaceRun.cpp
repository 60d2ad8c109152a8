/*
 * Holds the current run clock and random stream for the whole furnace code, switched by Stepping.
 */
#include "game/furnace/FurnaceRun.h"

namespace rf::FurnaceRun {

namespace {
float now_ = 0;
engine::RandomStream* rng_ = nullptr;
engine::RandomStream& Idle() {
    static engine::RandomStream idle{1};
    return idle;
}
}  // namespace

float Now() {
    return now_;
}

engine::RandomStream& Rng() {
    return rng_ ? *rng_ : Idle();
}

Stepping::Stepping(double now, engine::RandomStream& rng) : before_(rng_) {
    now_ = static_cast<float>(now);
    rng_ = &rng;
}

// Only the stream goes back, so nested steps unwind; the clock keeps its last value.
Stepping::~Stepping() {
    rng_ = before_;
}

}  // namespace rf::FurnaceRun
