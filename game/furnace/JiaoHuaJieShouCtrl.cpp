#include "game/furnace/JiaoHuaJieShouCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/furnace/FurnaceRun.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

namespace rf {

void JiaoHuaJieShouCtrl::Start() {
    if (!homeSet_) {
        home_ = transform().localPosition();
        homeSet_ = true;
    }
}

void JiaoHuaJieShouCtrl::ResetForRun() {
    // A fixed receiver starts every run from its place on the board; a bought
    // one from where the player put it.
    if (ByInit && homeSet_) transform().SetLocalPosition(home_);
    timer = 0;
    moving_ = false;
    MoveRandom(glm::vec2(0.0f), r);
}

void JiaoHuaJieShouCtrl::RunTick(float dt) {
    if (moving_) {
        moveTime_ += dt;
        float t = moveTime_ / kMoveTime;
        if (t >= 1.0f) {
            moving_ = false;
            transform().SetPosition(moveTo_);
        } else {
            transform().SetPosition(
                glm::mix(moveFrom_, moveTo_, engine::EaseValue(engine::Ease::InOutQuad, t)));
        }
    }
    timer += dt;
    if (moveInterval <= timer) {
        moving_ = false;  // the glide under way stops where it is
        MoveRandom(glm::vec2(0.0f), r);
        timer = 0;
    }
}

void JiaoHuaJieShouCtrl::MoveRandom(glm::vec2 mid, float radius) {
    // A point drawn evenly inside the unit circle.
    glm::vec2 u;
    do {
        float x = FurnaceRun::Rng().Range(-1.0f, 1.0f);
        float y = FurnaceRun::Rng().Range(-1.0f, 1.0f);
        u = glm::vec2(x, y);
    } while (u.x * u.x + u.y * u.y > 1.0f);
    moveFrom_ = transform().position();
    moveTo_ = glm::vec3(mid.x + u.x * radius, mid.y + u.y * radius, 0.0f);
    moveTime_ = 0;
    moving_ = true;
}

}  // namespace rf
