#include "game/furnace/FaSheCtrl.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "framework/data/PlayerData.h"
#include "framework/units/UnitContaner.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceLayers.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/FurnaceRun.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/services/GameCfgVo.h"
#include "game/furnace/GameMgr.h"

namespace rf {

namespace {

float Now() {
    return FurnaceRun::Now();
}

int64_t PlayerCount(ItemID item) {
    return PlayerData::curr ? PlayerData::curr->GetItem(item) : 0;
}

// Turns t so that its up axis points along d (a zero d leaves it as it is).
void PointUpAlong(engine::Transform& t, const glm::vec3& d) {
    float len2 = glm::dot(d, d);
    if (len2 < 1e-10f) return;
    glm::vec3 u = d / std::sqrt(len2);
    if (std::fabs(u.z) < 1e-6f) {
        t.SetRotation(glm::angleAxis(std::atan2(-u.x, u.y), glm::vec3(0, 0, 1)));
        return;
    }
    t.SetRotation(glm::quat(glm::vec3(0, 1, 0), u));
}

}  // namespace

FaSheCtrl::FaSheCtrl() {
    ByInit = true;
}

void FaSheCtrl::Start() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* lr = lineRenderer.get()) {
        lr->startWidth = lineRendererW;
        lr->endWidth = lineRendererW;
    }
    // The configured radius: the atom's scale is not applied.
    if (AtomCtrl* s = src.get())
        if (engine::CircleCollider2D* c = s->coll.get()) AtomCtrlCollR = c->radius();
}

void FaSheCtrl::Update() {
    IRongLuObjBase::Update();
    if (!src) return;
    if (!isMouseCtrl) {
        // While the furnace runs, the line is drawn inside its steps.
        if (!runing) DrawLineByDir(transform().up());
        return;
    }
    if (!PlayerData::curr) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    glm::vec3 pointer = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    glm::vec3 here = transform().position();
    glm::vec3 d(pointer.x - here.x, pointer.y - here.y, 0.0f - here.z);
    float len = std::sqrt(glm::dot(d, d));
    dir = len > 1e-5f ? d / len : glm::vec3(0.0f);
    PointUpAlong(transform(), dir);
    DrawLine2MousePos(pointer);
    Click2CreateAtom();
}

void FaSheCtrl::ResetForRun() {
    lastCreateTime = -1e9f;  // the first shot goes in the run's first step
    lineCast_ = false;
}

void FaSheCtrl::RunTick(float) {
    if (!src || isMouseCtrl || !PlayerData::curr) return;
    glm::vec3 up = transform().up();
    // Only moving receivers can change what the line meets.
    if (!lineCast_ || furnaceHasMovers_) {
        DrawLineByDir(up);
        lineCast_ = true;
    }
    AutoCreateAtomByTime(up, 1);
}

void FaSheCtrl::DrawLineByDir(glm::vec3 d) {
    DrawLine(transform().position(), d);
}

void FaSheCtrl::DrawLine2MousePos(glm::vec3) {
    DrawLine(transform().position(), dir);
}

void FaSheCtrl::DrawLine(glm::vec3 P, glm::vec3 D) {
    engine::LineRenderer* lr = lineRenderer.get();
    if (!lr) return;
    int last = maxReflections + static_cast<int>(PlayerCount(ItemID::Update_RayLv)) + 1;
    uint32_t mask = ObstaclesMask();
    // The furnace's own world: the line meets only what is in this furnace.
    // While it runs, the line reads the world as its last step left it: the
    // casts move nothing into the bodies, so they cannot touch the run.
    engine::PhysicsWorld2D& world = engine::PhysicsWorld2D::For(*gameObject());
    const bool syncing = engine::Physics2D::autoSyncTransforms();
    if (runing) engine::Physics2D::SetAutoSyncTransforms(false);
    struct Restore {
        bool on;
        ~Restore() { engine::Physics2D::SetAutoSyncTransforms(on); }
    } restore{syncing};
    lr->SetPositionCount(2);
    lr->SetPosition(0, P);
    for (int i = 1; i <= last; ++i) {
        engine::RaycastHit2D hit = world.Raycast(glm::vec2(P.x, P.y), glm::vec2(D.x, D.y),
                                                 static_cast<float>(maxDistance), mask);
        if (!hit) break;
        // Where an atom's centre would be when it touches the surface, and a little more.
        glm::vec2 c = hit.point + hit.normal * AtomCtrlCollR * AtomCtrlCollR_K;
        P = glm::vec3(c, 0.0f);
        lr->SetPosition(i, P);
        if (hit.collider->gameObject()->CompareTag("Receiver")) break;
        glm::vec3 n(hit.normal, 0.0f);
        D = D - 2.0f * glm::dot(D, n) * n;
        lr->SetPositionCount(i + 2);
        if (i == last) lr->SetPositionCount(i + 1);
    }
}

void FaSheCtrl::AutoCreateAtomByTime(glm::vec3 d, float v) {
    if (!runing) return;
    float now = Now();
    if (now - lastCreateTime <= v) return;
    AtomCtrl* atom = CreateAtom(glm::vec2(d.x, d.y));
    if (!atom) return;
    // The power limit is the one the run started with.
    auto* furnace = dynamic_cast<RongLuCtrl*>(mRongLuCtrl.get());
    int64_t lv = furnace ? furnace->runUpgrades[0] : PlayerCount(ItemID::Update_MlMaxLv);
    atom->MaxPower = static_cast<int>(GameCfgVo::MaxPowerAtom + lv);
    lastCreateTime = now;
    SendLaunchMsg(atom);
}

void FaSheCtrl::Click2CreateAtom() {
    if (!runing) return;
    bool released =
        engine::Input::GetMouseButtonUp(0) ||
        (engine::Input::touchCount() > 0 && engine::Input::touches()[0].phase == engine::TouchPhase::Ended);
    if (!released) return;
    GameMgr* mgr = GameMgr::instance;
    if (!mgr || !mgr->TryUsePower(1)) return;
    AtomCtrl* atom = CreateAtom(glm::vec2(dir.x, dir.y));
    if (atom) SendLaunchMsg(atom);
}

AtomCtrl* FaSheCtrl::CreateAtom(glm::vec2 d) {
    UnitContaner* registry = UnitContaner::instance;
    if (!registry) return nullptr;
    glm::vec3 here = transform().position();
    auto* atom = dynamic_cast<AtomCtrl*>(
        registry->GetNewUnit(AtomCtrl::PoolName, UnitForce::G1, FurnaceNode(), here, glm::vec3(0.0f), false));
    if (!atom) return nullptr;
    atom->PlaceAt(here);
    atom->Reset();
    atom->SetDirect(d);
    atom->SetPower(1);
    return atom;
}

void FaSheCtrl::SendLaunchMsg(AtomCtrl* atom) {
    if (GameMsg* msg = NewFurnaceMsg(Evts::AtomFaShe, this, transform().position())) {
        WriteAtomFaShe(*msg, atom);
        SendFurnaceMsg(msg);
    }
}

}  // namespace rf
