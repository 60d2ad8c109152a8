#include "engine/tween/JumpTweener.h"

#include <cmath>

namespace engine {

JumpTweener::JumpTweener(TweenRunner* runner, Getter get, Setter set, const glm::vec3& to, float power,
                         int jumps, float duration)
    : ValueTweener<glm::vec3>(runner, std::move(get), std::move(set), to, duration),
      power_(power),
      jumps_(jumps < 1 ? 1 : jumps) {}

void JumpTweener::Apply(float t) {
    glm::vec3 v = Lerp(t);
    if (t > 0.0f && t < 1.0f) {
        // Each hop is a parabola over its share of the way: 0 at both ends,
        // `power` in the middle.
        float hop = t * static_cast<float>(jumps_);
        float f = hop - std::floor(hop);
        v.y += power_ * 4.0f * f * (1.0f - f);
    }
    if (set_) set_(v);
}

}  // namespace engine
