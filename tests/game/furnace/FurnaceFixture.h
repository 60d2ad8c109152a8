#pragma once
// A furnace on real physics: the bus, the game clock, the registry and the
// merge manager on one root, the furnace templates with an "Atom" pool, a
// furnace node, walls on "Obstacles" where a test wants them, and a listener
// that keeps a copy of every furnace message. Frames are the furnace's
// physics step (rf::kPhysicsStep) of real and game time, one step each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/FeedbackPos.h"
#include "framework/bus/GameMsg.h"
#include "framework/data/PlayerData.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceLayers.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/FurnaceRun.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/services/OnceService.h"
#include "support/Headless.h"

namespace furnacetest {

// One furnace message as it was delivered.
struct Seen {
    rf::Evts code = rf::Evts::None;
    rf::IUnit* from = nullptr;
    bool hasPos = false;
    glm::vec3 pos{0.0f};
    std::optional<int32_t> value;
    rf::IUnit* atom = nullptr;                 // AtomFaShe, AtomChangeDirect
    std::optional<rf::PowGetData> caught;      // PowGet
    std::optional<int32_t> commentLevel;       // BulletCommentPlay
};

class MsgLog : public engine::Component, public rf::IEvtHandle {
public:
    std::vector<Seen> seen;

    void OnEvt(rf::GameMsg* m) override {
        Seen s;
        s.code = m->name;
        s.from = rf::UnitFromAny(m->feedback_from);
        s.hasPos = rf::PosFromAny(m->feedback_pos, s.pos);
        if (auto* v = std::any_cast<int32_t>(&m->feedback_value)) s.value = *v;
        if (auto a = rf::ReadAtomFaShe(*m)) s.atom = *a;
        if (auto a = rf::ReadAtomChangeDirect(*m)) s.atom = *a;
        s.caught = rf::ReadPowGet(*m);
        s.commentLevel = rf::ReadBulletCommentPlay(*m);
        seen.push_back(s);
    }
    bool Enable() override { return true; }

    std::vector<Seen> Of(rf::Evts code) const {
        std::vector<Seen> out;
        for (auto& s : seen)
            if (s.code == code) out.push_back(s);
        return out;
    }
    int Count(rf::Evts code) const { return static_cast<int>(Of(code).size()); }
    int CountFrom(rf::Evts code, const rf::IUnit* from) const {
        int n = 0;
        for (auto& s : seen)
            if (s.code == code && s.from == from) ++n;
        return n;
    }
};

// Stands in for the furnace controller: parts place new atoms under its
// object, and each physics step it steps its parts and atoms as a running
// furnace does, on a clock of its own steps (the scene then steps the
// physics).
class FurnaceStandIn : public engine::Component {
public:
    engine::RandomStream rng{7};
    double clock = 0;
    void FixedUpdate() override {
        clock += rf::FurnaceRun::kStep;
        rf::FurnaceRun::Stepping stepping(clock, rng);
        const auto dt = static_cast<float>(rf::FurnaceRun::kStep);
        for (auto* part : gameObject()->GetComponentsInChildren<rf::IRongLuObjBase>()) part->RunTick(dt);
        for (auto* atom : gameObject()->GetComponentsInChildren<rf::AtomCtrl>()) atom->Move(dt);
    }
};

class FurnaceTest : public ::testing::Test {
protected:
    static constexpr double kFrame = rf::kPhysicsStep;
    // The whole frames closest to a span of time.
    static int FramesIn(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

    rftest::Headless h;
    engine::GameObject* root = nullptr;
    rf::EventBus* bus = nullptr;
    rf::WarTimer* clock = nullptr;
    rf::UnitContaner* reg = nullptr;
    rf::GameMgr* mgr = nullptr;
    MsgLog* log = nullptr;
    engine::GameObject* furnace = nullptr;
    FurnaceStandIn* furnaceCtrl = nullptr;

    void SetUp() override {
        engine::Time::SetVirtualFrameTime(kFrame);
        engine::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
        rf::RegisterFurnaceTemplates();
        engine::Physics2D::SetQueriesStartInColliders(false);
        rf::PlayerData::LoadOrCreateNew("");
        rf::OnceService::Create().LoadData();
        root = h.scene().CreateObject("Root");
        bus = root->AddComponent<rf::EventBus>();
        clock = root->AddComponent<rf::WarTimer>();
        reg = root->AddComponent<rf::UnitContaner>();
        mgr = root->AddComponent<rf::GameMgr>();
        log = root->AddComponent<MsgLog>();
        bus->AddEvtListener(log, rf::EventBus::DefaultTopic);
        furnace = h.scene().CreateObject("RongLu_test");
        furnaceCtrl = furnace->AddComponent<FurnaceStandIn>();
        { rf::FurnaceRun::Stepping startsAtZero(0.0, furnaceCtrl->rng); }  // no clock of an earlier test
        Pool(rf::AtomCtrl::PoolName, rf::FurnaceTemplatePaths::Atom, 0);
        h.Frame();  // the game clock leaves 0, so deaths can be scheduled
    }
    void TearDown() override {
        rf::PlayerData::ResetForTests();
        engine::Physics2D::ResetSettings();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Time::SetTimeScale(1);
    }

    // The clock the furnace's parts and atoms read (the stand-in's steps; it
    // stands still while the game is paused).
    float Now() const { return rf::FurnaceRun::Now(); }
    void Frames(int n) { h.Frames(n); }
    // Frames (at most max) until pred holds; false if it never did.
    bool RunUntil(const std::function<bool()>& pred, int max = 1000) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            h.Frame();
        }
        return pred();
    }

    rf::ObjectPool& Pool(const std::string& name, const std::string& path, int size) {
        auto& p = reg->pools.insert_or_assign(name, rf::ObjectPool(path, root)).first->second;
        p.InitPool(size);
        return p;
    }
    // Runs the start-up step of `count` atoms of the pool and gives them back,
    // so that later atoms come from clones used before.
    void WarmAtoms(int count) {
        std::vector<rf::IUnit*> taken;
        for (int i = 0; i < count; ++i)
            taken.push_back(reg->GetNewUnit(rf::AtomCtrl::PoolName, rf::UnitForce::G1, nullptr,
                                            glm::vec3(-50.0f - 2.0f * i, -50.0f, 0.0f), glm::vec3(0.0f),
                                            false));
        h.Frame();
        for (auto* u : taken) reg->ReturnObj(u);
        h.Frames(3);
    }

    // An atom as the launcher makes one: from the pool, under the furnace, reset and aimed.
    rf::AtomCtrl* Atom(glm::vec2 at, glm::vec2 dir, int power = 1) {
        auto* a = dynamic_cast<rf::AtomCtrl*>(reg->GetNewUnit(
            rf::AtomCtrl::PoolName, rf::UnitForce::G1, furnace, glm::vec3(at, 0.0f), glm::vec3(0.0f), false));
        a->PlaceAt(glm::vec3(at, 0.0f));
        a->Reset();
        a->SetDirect(dir);
        a->SetPower(power);
        return a;
    }
    // A fixed part of the furnace made from a template, set up as the furnace does.
    template <class T>
    T* Part(const std::string& path, glm::vec2 at) {
        engine::GameObject* go = engine::Templates::Instantiate(path, furnace);
        go->transform().SetPosition(glm::vec3(at, 0.0f));
        T* p = go->GetComponent<T>();
        p->mRongLuCtrl = furnaceCtrl;
        p->Init();
        return p;
    }
    // A wall on "Obstacles": a box of the given size at the given centre.
    engine::GameObject* Wall(glm::vec2 center, glm::vec2 size, const std::string& tag = "Untagged") {
        engine::GameObject* w = engine::Templates::Instantiate(rf::FurnaceTemplatePaths::Wall, furnace);
        w->transform().SetPosition(glm::vec3(center, 0.0f));
        w->transform().SetLocalScale(glm::vec3(size, 1.0f));
        w->SetTag(tag);
        return w;
    }
    // Four walls closing the box |x| <= hw, |y| <= hh.
    void Box(float hw, float hh) {
        Wall({hw + 0.5f, 0}, {1, 2 * hh + 2});
        Wall({-hw - 0.5f, 0}, {1, 2 * hh + 2});
        Wall({0, hh + 0.5f}, {2 * hw + 2, 1});
        Wall({0, -hh - 0.5f}, {2 * hw + 2, 1});
    }
    // Atoms alive and active under the furnace.
    int LiveAtoms() const {
        int n = 0;
        for (auto* a : furnace->GetComponentsInChildren<rf::AtomCtrl>())
            if (!a->IsDead()) ++n;
        return n;
    }
    std::vector<rf::AtomCtrl*> ActiveAtoms() const {
        return furnace->GetComponentsInChildren<rf::AtomCtrl>();
    }
    // Told to die, dead, or already back in its pool.
    static bool DeathScheduled(const rf::AtomCtrl* a) {
        return a->time2Dead > 0 || a->IsDead() || !a->gameObject()->activeSelf();
    }
};

}  // namespace furnacetest
