/*
 * Turns an object about z by interpolating an angle in degrees and applying the difference to the
 * rotation captured on entry. The base class gets a getter but no setter, because Apply writes the
 * rotation itself.
 */
#include "engine/tween/RotateZTweener.h"

#include <cmath>

namespace engine {

namespace {
// The same direction as `deg`, within (-180, 180].
float Wrap180(float deg) {
    // fmod keeps the sign and stays within one turn, so one correction is enough: 270 becomes -90,
    // and -180 becomes 180.
    float r = std::fmod(deg, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r <= -180.0f) r += 360.0f;
    return r;
}
}  // namespace

RotateZTweener::RotateZTweener(TweenRunner* runner, GameObject* go, bool local, float toDegrees,
                               float duration)
    : ValueTweener<float>(
          runner,
          [ref = Ref<GameObject>(go), local]() -> float {
              GameObject* g = ref.get();
              if (!g) return 0.0f;
              return local ? g->transform().localEulerAngles().z : g->transform().eulerAngles().z;
          },
          nullptr, toDegrees, duration),
      go_(go),
      local_(local) {
    SetTarget(go);
}

void RotateZTweener::OnEnter() {
    if (captured_) return;
    ValueTweener<float>::OnEnter();
    // From 350 to 10 the difference of -340 wraps to 20, so the end becomes 370 and the turn
    // crosses zero.
    if (!relative_) end_ = start_ + Wrap180(end_ - start_);
    if (GameObject* g = go_.get()) {
        startRotation_ = local_ ? g->transform().localRotation() : g->transform().rotation();
        // Must be read together with startRotation_, since Apply turns that rotation by the angle
        // gained since this one.
        startAngle_ = local_ ? g->transform().localEulerAngles().z : g->transform().eulerAngles().z;
    }
}

void RotateZTweener::Apply(float t) {
    GameObject* g = go_.get();
    if (!g) return;
    // Turning the start rotation about z keeps any x and y tilt as it was.
    float turn = glm::radians(Lerp(t) - startAngle_);
    glm::quat q = glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * startRotation_;
    if (local_)
        g->transform().SetLocalRotation(q);
    else
        g->transform().SetRotation(q);
}

}  // namespace engine
