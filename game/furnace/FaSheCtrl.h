#pragma once
// The launcher. It draws an aim line that predicts an atom's path with its
// bounces and, while the furnace runs, fires atoms of power 1: by itself once
// a second along its own up axis (timed mode), or on the player's tap toward
// the pointer, paying one unit from the power pool per shot (pointer mode).
#include <cstdint>
#include <glm/glm.hpp>

#include "framework/units/UnitHandle.h"
#include "game/furnace/IRongLuObjBase.h"

namespace engine {
class LineRenderer;
}

namespace rf {

class AtomCtrl;

class FaSheCtrl : public IRongLuObjBase {
public:
    UnitRef<AtomCtrl> src;                       // reference atom; its collider radius sizes the aim line
    glm::vec3 dir{0.0f};                             // aim in pointer mode
    engine::Ref<engine::LineRenderer> lineRenderer;  // its own if not set
    int32_t maxReflections = 10;                     // bounces shown, before upgrades
    static constexpr int32_t maxDistance = 100;      // length of each cast
    float lineRendererW = 0.3f;
    float AtomCtrlCollR = 0;       // the reference atom's configured radius
    float AtomCtrlCollR_K = 1.1f;  // pushes bounce points out by 10 %
    bool isMouseCtrl = false;      // pointer mode, else timed mode
    bool runing = false;           // firing allowed (the furnace runs)
    float lastCreateTime = 0;      // run-clock time of the last timed shot

    FaSheCtrl();

    void StartRun() { runing = true; }
    void StopRun() { runing = false; }
    void Click2CreateAtom();
    void AutoCreateAtomByTime(glm::vec3 d, float v);
    void DrawLineByDir(glm::vec3 d);
    void DrawLine2MousePos(glm::vec3 mouseWorldPosition);
    void DrawLine(glm::vec3 currentPosition, glm::vec3 currentDir);

    void ResetForRun() override;
    void RunTick(float dt) override;
    // Set by the furnace at each run start: whether the line must follow parts that move.
    void SetFurnaceHasMovers(bool on) { furnaceHasMovers_ = on; }

    void Start() override;
    void Update() override;

private:
    bool lineCast_ = false;
    bool furnaceHasMovers_ = false;
    // Takes an atom from the pool at the launcher, aimed along d, power 1.
    AtomCtrl* CreateAtom(glm::vec2 d);
    void SendLaunchMsg(AtomCtrl* atom);
};

}  // namespace rf
