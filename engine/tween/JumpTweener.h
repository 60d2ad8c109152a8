#pragma once
// A move to a point along hops: the straight way there, plus arcs that rise
// `power` above it and come back down, `jumps` times, ending on the point.
#include <glm/vec3.hpp>

#include "engine/tween/ValueTweener.h"

namespace engine {

class JumpTweener : public ValueTweener<glm::vec3> {
public:
    JumpTweener(TweenRunner* runner, Getter get, Setter set, const glm::vec3& to, float power, int jumps,
                float duration);

protected:
    void Apply(float t) override;

private:
    float power_;
    int jumps_;
};

}  // namespace engine
