#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps
// onto the share of the way from its start value to its end value.
#include "engine/core/EnumNames.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve at t, t clamped to [0, 1]. Every curve gives exactly 0 at 0 and
// exactly 1 at 1; the Back curves overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace engine

RF_ENUM_TABLE(engine::Ease, "Ease", {engine::Ease::Linear, "Linear"}, {engine::Ease::InSine, "InSine"},
              {engine::Ease::OutSine, "OutSine"}, {engine::Ease::InOutSine, "InOutSine"},
              {engine::Ease::InQuad, "InQuad"}, {engine::Ease::OutQuad, "OutQuad"},
              {engine::Ease::InOutQuad, "InOutQuad"}, {engine::Ease::InCubic, "InCubic"},
              {engine::Ease::OutCubic, "OutCubic"}, {engine::Ease::InOutCubic, "InOutCubic"},
              {engine::Ease::InBack, "InBack"}, {engine::Ease::OutBack, "OutBack"},
              {engine::Ease::InOutBack, "InOutBack"}, {engine::Ease::InBounce, "InBounce"},
              {engine::Ease::OutBounce, "OutBounce"}, {engine::Ease::InOutBounce, "InOutBounce"});
