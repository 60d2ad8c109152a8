#pragma once
// The moving receiver: a receiver that wanders to a random point within r of
// the world origin, one move a second.
#include <glm/glm.hpp>

#include "game/furnace/JieShouCtrl.h"

namespace rf {

class JiaoHuaJieShouCtrl : public JieShouCtrl {
public:
    float r = 10;            // how far from the origin it may go
    float moveInterval = 1;  // seconds between moves (scaled time)
    float timer = 0;

    // Glides to a random point within r of mid over 1 s, easing in and out.
    void MoveRandom(glm::vec2 mid, float r);
    bool IsMoving() const { return moving_; }
    glm::vec3 MoveTarget() const { return moveTo_; }

    void ResetForRun() override;
    void RunTick(float dt) override;

    void Start() override;

private:
    glm::vec3 home_{0.0f};  // its place on the board, for a fixed receiver
    bool homeSet_ = false;
    static constexpr float kMoveTime = 1.0f;
    // The glide is played here, without a tween, like the hit pulse.
    bool moving_ = false;
    float moveTime_ = 0;
    glm::vec3 moveFrom_{0.0f}, moveTo_{0.0f};
};

}  // namespace rf
