// Easing curves, each played by a real tween: the value half-way and at the end.
#include <cmath>
#include <string>

#include "TweenFixture.h"
#include "engine/core/EnumNames.h"
#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

// Plays each listed curve through a real tween and also calls the curve function directly. The
// table pairs a curve with its value at half time, worked out apart from the engine, and the
// parameterised test runs once for each row. The plain tests check the ends over the same table
// and compare in-out curves with their in curves.
struct EaseCase {
    Ease ease;
    float half;  // the curve at t = 0.5
};

// Worked out by hand from the curves' definitions.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 1.0f - std::sqrt(0.5f)},
    {Ease::OutSine, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InBack, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // below zero: the wind-up
    {Ease::OutBack, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

class EaseTable : public tweentest::TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTable, HalfWayAndEndOfAOneSecondTween) {
    const EaseCase c = GetParam();
    // Starting at 2 rather than 0 shows that the curve scales the distance of 10 and is added to
    // the start.
    float value = 2.0f;
    int completions = 0;
    runner()
        .Float([&] { return value; }, [&](float v) { value = v; }, 12.0f, 1.0f)
        .SetEase(c.ease)
        .OnComplete([&] { ++completions; });
    Frames(30);
    // InQuad gives 2 + 10 * 0.25 = 4.5; InBack gives about 1.12, below the start.
    EXPECT_NEAR(value, 2.0f + 10.0f * c.half, 1e-4f);
    EXPECT_EQ(completions, 0);
    Frames(30);
    // Exact on purpose: the last frame must land on the target without rounding error.
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(completions, 1);
    Frames(5);
    EXPECT_EQ(value, 12.0f);
    // A finished tween neither moves the value nor completes again.
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return engine::EnumName(info.param.ease); });

TEST(EaseValue, EndsArePinnedAndOutsideIsClamped) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(engine::EnumName(c.ease));
        EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
        // Times outside 0 to 1 give the end values, even for curves that overshoot in between.
        EXPECT_EQ(engine::EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::EaseValue(c.ease, 1.5f), 1.0f);
    }
}

TEST(EaseValue, InOutCurvesAreTheInCurveThenTheOutCurve) {
    // At a quarter an in-out curve is half the in curve at a half.
    const Ease pairs[][2] = {{Ease::InOutQuad, Ease::InQuad},
                             {Ease::InOutCubic, Ease::InCubic},
                             {Ease::InOutBounce, Ease::InBounce}};
    for (auto& p : pairs) {
        SCOPED_TRACE(engine::EnumName(p[0]));
        // For InOutQuad: 0.25 / 2 = 0.125 at a quarter, and 1 - 0.125 = 0.875 at three quarters.
        EXPECT_NEAR(engine::EaseValue(p[0], 0.25f), engine::EaseValue(p[1], 0.5f) / 2.0f, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(p[0], 0.75f), 1.0f - engine::EaseValue(p[1], 0.5f) / 2.0f, 1e-5f);
    }
    EXPECT_NEAR(engine::EaseValue(Ease::InOutSine, 0.25f), (1.0f - std::sqrt(0.5f)) / 2.0f, 1e-5f);
}

}  // namespace
