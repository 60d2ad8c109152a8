#pragma once
// A headless scene stepped frame by frame, with the clock read as the time
// since the fixture began.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/Headless.h"

namespace prestest {

class PresentationTest : public ::testing::Test {
protected:
    rftest::Headless& h() { return *h_; }
    engine::Scene& scene() { return h_->scene(); }
    void Frames(int n) { h_->Frames(n); }
    // Steps until the game clock has gone `seconds` past the given start.
    void RunUntil(float start, float seconds) {
        while (engine::Time::time() - start < seconds - 1e-4f) h_->Frame();
    }

    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

private:
    std::unique_ptr<rftest::Headless> h_ = std::make_unique<rftest::Headless>();
};

}  // namespace prestest
