#include "game/scene/FurnaceSimulation.h"

#include <cmath>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/data/PlayerData.h"
#include "framework/units/ObjectPool.h"
#include "framework/units/PoolCfg.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/services/GameCfgVo.h"
#include "game/furnace/FurnaceRun.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/scene/boards/FurnaceBoards.h"
#include "game/services/ModelService.h"

namespace rf {

namespace {

// Counts the atoms the launcher fires.
class LaunchCounter : public engine::Component, public IEvtHandle {
public:
    int64_t launched = 0;
    void OnEvt(GameMsg* m) override {
        if (m->name == Evts::AtomFaShe) ++launched;
    }
    bool Enable() override { return true; }
};

constexpr int kAtomPool = 64;

}  // namespace

std::string FurnaceSimulationResult::ToJson() const {
    nlohmann::ordered_json j;
    j["hero"] = hero;
    j["seed"] = seed;
    j["upgrades"] = upgrades;
    j["seconds"] = seconds;
    j["frames"] = frames;
    j["launched"] = launched;
    j["caught"] = {{"Normal", caughtNormal}, {"FengMo", caughtFengMo}, {"TuLong", caughtTuLong}};
    j["wall_ms"] = std::round(wallMs * 1000.0) / 1000.0;
    return j.dump();
}

FurnaceSimulationResult RunFurnaceSimulation(const FurnaceSimulationOptions& opts) {
    const BoardDef* board = FindBoard(opts.heroId);
    if (!board) throw UnknownHeroError("no furnace board for the hero " + opts.heroId);

    FurnaceSimulationResult r;
    r.hero = opts.heroId;

    if (!ModelService::Instance) {
        auto text = engine::Resources::LoadText("Cfg/model");
        if (!text) throw engine::Exception("the part catalogue Cfg/model is missing");
        ModelService::Create().LoadData(text->text);
    }
    if (!PlayerData::curr) PlayerData::LoadOrCreateNew("");

    engine::EngineOptions eo;
    eo.headless = true;
    eo.virtualFrameTime = opts.frameTime;
    auto engine = std::make_unique<engine::Engine>(eo);
    engine->LoadScene([] { return std::make_unique<engine::Scene>("Simulation"); });
    engine::Time::SetVirtualFrameTime(opts.frameTime);
    engine::Time::SetFixedDeltaTime(kPhysicsStep);
    engine::Random::InitState(opts.seed);  // only the part identities draw from it
    RegisterFurnaceTemplates();
    engine::Physics2D::SetQueriesStartInColliders(false);

    engine::Scene& scene = *engine->scene();
    engine::GameObject* root = scene.CreateObject("Root");
    auto* bus = root->AddComponent<EventBus>();
    root->AddComponent<WarTimer>();
    auto* reg = root->AddComponent<UnitContaner>();
    root->AddComponent<GameMgr>();
    auto* counter = root->AddComponent<LaunchCounter>();
    bus->AddEvtListener(counter, EventBus::DefaultTopic);
    auto pool = [&](const std::string& name, const std::string& path, int size) {
        reg->pools.insert_or_assign(name, ObjectPool(path, root)).first->second.InitPool(size);
    };
    for (const auto& [id, vo] : ModelService::Instance->dataDict) pool(id, vo.perfab, 0);
    // The effects the parts' feedback tables show, stocked as the game's pool
    // table has them. Atoms start from a smaller stock that grows as a board
    // needs (which clones fly changes nothing in a run; idle clones cost every
    // frame).
    if (auto pools = engine::Resources::LoadText("Cfg/poolObjs"))
        for (const PoolCfg& c : PoolCfg::ParseArray(pools->text))
            if (c.name.rfind("Fx_", 0) == 0) pool(c.name, UnitContaner::TrimTemplatePath(c.path), c.size);
    pool(AtomCtrl::PoolName, FurnaceTemplatePaths::Atom, kAtomPool);

    engine::GameObject* furnace = BuildFurnace(root, *board);
    auto* ctrl = furnace->GetComponent<RongLuCtrl>();
    ctrl->Init();
    engine->Step();  // the game clock leaves 0, so deaths can be scheduled

    // The same steps as the game's run state: rebuild the bought parts, then
    // start the run with its seed and levels; the furnace steps itself.
    ctrl->LoadGiven(opts.layout);
    engine->Step();
    engine->Step();  // the removal routine has rebuilt the part list

    std::clock_t c0 = std::clock();
    ctrl->PrepareRun(RunSetup{opts.seed, opts.upgrades});
    ctrl->SetStatus(RongLuStatus::Running);
    r.seed = ctrl->runSeed;
    r.upgrades = ctrl->runUpgrades;
    r.seconds = opts.seconds ? *opts.seconds : static_cast<double>(ctrl->ttl);
    auto limit = static_cast<int64_t>(std::ceil(r.seconds * FurnaceRun::kStepsPerSecond - 1e-9));
    while (ctrl->status == RongLuStatus::Running) {
        if (ctrl->runSteps >= limit) {
            ctrl->SetStatus(RongLuStatus::Stop);
            break;
        }
        engine->Step();
        ++r.frames;
    }
    engine->Step();  // the last messages reach the counter
    r.wallMs = 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;

    r.launched = counter->launched;
    auto get = [&](AtomPowerType t) {
        auto it = ctrl->HasML.find(t);
        return it == ctrl->HasML.end() ? 0 : it->second;
    };
    r.caughtNormal = get(AtomPowerType::Normal);
    r.caughtFengMo = get(AtomPowerType::FengMo);
    r.caughtTuLong = get(AtomPowerType::TuLong);
    engine.reset();
    engine::Time::Reset();
    return r;
}

}  // namespace rf
