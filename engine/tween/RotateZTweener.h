#pragma once
// A turn of an object about the z axis to an angle in degrees (world or
// local). An absolute angle is reached the short way round; a relative one
// turns by exactly that much, full turns included.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

class RotateZTweener : public ValueTweener<float> {
public:
    RotateZTweener(TweenRunner* runner, GameObject* go, bool local, float toDegrees, float duration);

protected:
    void OnEnter() override;
    void Apply(float t) override;

private:
    Ref<GameObject> go_;
    bool local_;
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float startAngle_ = 0.0f;
};

}  // namespace engine
