#pragma once
// The scene's tween player: every live tween advances once a frame, after the
// components' updates and the routines, by the scaled frame time (or the
// unscaled one for tweens that ask for it). Get it with
// scene.GetSystem<TweenRunner>(); the Do... helpers in Tweens.h find it from
// the object they animate.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenNode;

class TweenRunner : public SceneSystem {
public:
    TweenRunner();
    ~TweenRunner() override;

    void AfterUpdate(Scene&) override;

    // Tweens of any value through a getter and a setter. Give them a target
    // (Tween::SetTarget) when they animate an object: they then die with it.
    Tween Float(std::function<float()> get, std::function<void(const float&)> set, float to, float duration);
    Tween Vector2(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                  const glm::vec2& to, float duration);
    Tween Vector3(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                  const glm::vec3& to, float duration);
    Tween Vector4(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                  const glm::vec4& to, float duration);
    // Hops to `to` (see JumpTweener); the arcs rise along y.
    Tween Jump(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& to,
               float power, int jumps, float duration);
    Tween Jump2D(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                 const glm::vec2& to, float power, int jumps, float duration);
    Sequence NewSequence();

    // Takes over a node made by a tween helper and plays it from this frame on.
    Tween Add(std::shared_ptr<TweenNode> node);

    // Every tween (and sequence) whose target is `target`. With `complete`
    // each goes to its end first and fires its completion. Returns how many.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target) { return Kill(target, true); }
    void KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;  // a kept, finished tween does not count
    // Live tweens and sequences at the top (not inside sequences), finished
    // ones kept for a restart included.
    int ActiveCount() const;

    // Internal: a node died or moved into a sequence.
    void MarkDirty() { dirty_ = true; }
    // Internal: the number of the frame pass under way, 0 outside one.
    uint64_t FramePass() const { return walking_ ? pass_ : 0; }

private:
    class Busy;
    void MergeAdded();

    std::vector<std::shared_ptr<TweenNode>> active_;
    // Tweens made while the list above is being walked join it afterwards.
    std::vector<std::shared_ptr<TweenNode>> added_;
    int busy_ = 0;
    bool dirty_ = false;
    uint64_t pass_ = 0;  // frame passes so far
    bool walking_ = false;
};

}  // namespace engine
