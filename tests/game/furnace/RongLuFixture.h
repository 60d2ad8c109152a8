/*
 * Prepares a complete scene around one furnace and gives tests short ways to act on it and look at
 * the result. SetUp works in dependency order: templates and catalogue first, then the bus and
 * registry, then the pools, and last the board that uses them. Tests act through Send, SendCatch
 * and Buy, and read back through the message log, Bought and Fixed. TearDown resets the player
 * data and physics settings, which outlive a single scene.
 */
#pragma once
// One real furnace (the xiaomu board) on real physics with the bus, the game
// clock, the registry, the merge manager, the part catalogue and its pools.
// Frames are 10 ms of real and game time.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "game/furnace/FurnaceMsg.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/data/PlayerData.h"
#include "framework/units/ObjectPool.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceLayers.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/scene/boards/FurnaceBoards.h"
#include "game/services/ModelService.h"
#include "support/Headless.h"

namespace rongLutest {

// Listens on the bus and copies the payload out of each message as it arrives, because the
// messages themselves go back to the bus afterwards. Tests can therefore read the log many frames
// later.
class MsgLog : public engine::Component, public rf::IEvtHandle {
public:
    struct Seen {
        rf::Evts code;
        std::optional<float> secondsLeft;         // RongLuTimeCounter
        std::optional<rf::TimeOutData> timeOut;   // RongLuTimeOut
        std::optional<std::string> banner;        // BigTipes
    };
    std::vector<Seen> seen;
    void OnEvt(rf::GameMsg* m) override {
        seen.push_back({m->name, rf::ReadTimeCounter(*m), rf::ReadTimeOut(*m), rf::ReadBigTipes(*m)});
    }
    bool Enable() override { return true; }
    // Returns copies in order of delivery, so back() is the latest message of that code.
    std::vector<Seen> Of(rf::Evts c) const {
        std::vector<Seen> out;
        for (auto& s : seen)
            if (s.code == c) out.push_back(s);
        return out;
    }
};

class RongLuTest : public ::testing::Test {
protected:
    static constexpr double kFrame = rf::kPhysicsStep;
    // Declared before the raw pointers below, which refer to things it or the player data keeps
    // alive; the fixture deletes none of them.
    rftest::Headless h;
    engine::GameObject* root = nullptr;
    rf::EventBus* bus = nullptr;
    rf::UnitContaner* reg = nullptr;
    MsgLog* log = nullptr;
    engine::GameObject* furnace = nullptr;
    rf::RongLuCtrl* ctrl = nullptr;
    rf::PlayerData* player = nullptr;

    void SetUp() override {
        engine::Time::SetVirtualFrameTime(kFrame);
        // The physics step equals the frame time, so that frames and steps advance together.
        engine::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
        rf::RegisterFurnaceTemplates();
        engine::Physics2D::SetQueriesStartInColliders(false);
        player = &rf::PlayerData::LoadOrCreateNew("");
        // Has to come before the pool loop below, which goes through the loaded catalogue.
        rf::ModelService::Create().LoadData(engine::Resources::LoadText("Cfg/model")->text);
        root = h.scene().CreateObject("Root");
        bus = root->AddComponent<rf::EventBus>();
        root->AddComponent<rf::WarTimer>();
        reg = root->AddComponent<rf::UnitContaner>();
        root->AddComponent<rf::GameMgr>();
        log = root->AddComponent<MsgLog>();
        // Subscribed before the furnace is built, so messages from its start-up are logged as
        // well.
        bus->AddEvtListener(log, rf::EventBus::DefaultTopic);
        Pool(rf::AtomCtrl::PoolName, rf::FurnaceTemplatePaths::Atom);
        for (auto& [id, vo] : rf::ModelService::Instance->dataDict) Pool(id, vo.perfab);
        furnace = rf::BuildFurnace(root, *rf::FindBoard("xiaomu"));
        ctrl = furnace->GetComponent<rf::RongLuCtrl>();
        ctrl->Init();
        h.Frame();  // the game clock leaves 0, so deaths can be scheduled
    }
    void TearDown() override {
        rf::PlayerData::ResetForTests();
        engine::Physics2D::ResetSettings();
    }
    void Pool(const std::string& name, const std::string& path) {
        // A pool of the same name is replaced, and the new one starts with no objects prepared.
        reg->pools.insert_or_assign(name, rf::ObjectPool(path, root)).first->second.InitPool(0);
    }
    float Now() const { return engine::Time::realtimeSinceStartup(); }
    // A message that carries no data.
    void Send(rf::Evts code) {
        // Broadcasting only queues the message; the two frames let it arrive and take effect
        // before the caller checks anything.
        bus->broadcast(bus->GetNewMsg(code));
        h.Frames(2);
    }
    // A catch of another furnace, as a receiver reports it.
    void SendCatch(int32_t amount, rf::AtomPowerType kind) {
        rf::GameMsg* m = bus->GetNewMsg(rf::Evts::PowGet);
        // The payload is written before the broadcast. The amount is added under its kind:
        // SendCatch(7, FengMo) raises HasML[FengMo] by 7.
        rf::WritePowGet(*m, {amount, 0, kind, nullptr});
        bus->broadcast(m);
        h.Frames(2);
    }
    rf::IRongLuObjBase* Buy(const std::string& id, glm::vec2 at) {
        ctrl->CreateModel(rf::ModelService::Instance->GetModelInfo(id));
        // Relies on CreateModel appending the new part at once and at the end of the list. The
        // pointer is only good while that part exists.
        rf::IRongLuObjBase* p = ctrl->rongLuObjBases.back().get();
        p->transform().SetLocalPosition(glm::vec3(at, 0.0f));
        return p;
    }
    // Skips references that have gone empty and parts that came with the board, and keeps the
    // list's order, so the first entry is the earliest bought.
    std::vector<rf::IRongLuObjBase*> Bought() const {
        std::vector<rf::IRongLuObjBase*> out;
        for (auto& r : ctrl->rongLuObjBases)
            if (r && !r->ByInit) out.push_back(r.get());
        return out;
    }
    int Fixed() const {
        int n = 0;
        for (auto& r : ctrl->rongLuObjBases)
            if (r && r->ByInit) ++n;
        return n;
    }
};

}  // namespace rongLutest
