// Furnace frame cost: one engine frame of a walled furnace with N atoms in
// flight (N = 100, 500, 1000, 2000), bouncing off the walls and each other,
// beside a bare physics world with the same circles and walls moved the same
// way. The atoms are damage atoms, so no merge starts and N stays put. Also
// counts heap allocations per frame once warm, and prints the furnace / bare
// ratio for each N after the runs.
//
// The game's frame (BM_GameFrame) adds what the main scene has around the
// atoms: its camera, a hero's board with its walls, launcher and parts (their
// look and their per-frame work), the furnace's sound listener, and a drawing
// of the whole view into the headless software target every frame. The atoms
// fly in the same walled box over the board, passing through its walls and
// parts, so that the physics stays that of the bare world.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/bus/EventBus.h"
#include "framework/data/PlayerData.h"
#include "framework/units/ObjectPool.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/AtomFeedback.h"
#include "game/furnace/FurnaceLayers.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/scene/MainScene.h"
#include "game/scene/boards/FurnaceBoards.h"
#include "support/AllocCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Frames run before the timed ones. RINGFORGE_BENCH_WARM=N sets another
// count: the instructions of the frames between two warm-ups are what a
// counting profiler can tell of the settled frames alone (the first ones,
// with the scene's set-up and the atoms still leaving their grid, cost more).
int WarmFrames() {
    static const int n = [] {
        const char* v = std::getenv("RINGFORGE_BENCH_WARM");
        int k = v ? std::atoi(v) : 0;
        return k > 0 ? k : 120;
    }();
    return n;
}
// Room per atom, so that they meet each other often but are not packed.
constexpr float kAreaPerAtom = 1.0f;
// An atom of power 1 is scaled by 1.1.
constexpr float kAtomBodyRadius = rf::kAtomRadius * 1.1f;

float HalfSide(int n) {
    return 0.5f * std::sqrt(kAreaPerAtom * static_cast<float>(n));
}

// Start points on a grid filling the box, and random unit directions.
void Layout(int n, float hs, std::vector<glm::vec2>& at, std::vector<glm::vec2>& dir) {
    int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    float step = (2.0f * hs - 1.0f) / static_cast<float>(perRow);
    engine::Random::InitState(7);
    for (int i = 0; i < n; ++i) {
        int r = i / perRow, c = i % perRow;
        at.emplace_back(-hs + 0.5f + step * (static_cast<float>(c) + 0.5f),
                        -hs + 0.5f + step * (static_cast<float>(r) + 0.5f));
        float a = engine::Random::value() * 6.2831853f;
        dir.emplace_back(std::cos(a), std::sin(a));
    }
}

void Report(benchmark::State& state, int n, long long frames, long long allocs) {
    state.SetItemsProcessed(frames * n);
    state.counters["atoms"] = n;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}

// --- the furnace -------------------------------------------------------------

// A furnace heads its atoms on in each fixed step, before the physics step;
// the bench's box is no furnace, so this does it for the box's atoms.
class AtomDriver : public engine::Component {
public:
    std::vector<rf::AtomCtrl*>* atoms = nullptr;
    void FixedUpdate() override {
        const float dt = engine::Time::fixedDeltaTime();
        for (rf::AtomCtrl* a : *atoms) a->Move(dt);
    }
};

// The bench's own walls sit on a layer of their own, which meets the atoms;
// in the game's frame the atoms pass through the board's layers.
constexpr int kBoxLayer = 20;

class FurnaceScene {
public:
    FurnaceScene(int n, bool gameFrame = false, bool draw = false) : draw_(draw) {
        engine::EngineOptions eo;
        eo.headless = true;
        eo.virtualFrameTime = kFrame;
        engine_ = std::make_unique<engine::Engine>(eo);
        engine_->LoadScene([] { return std::make_unique<engine::Scene>("FurnaceBench"); });
        engine::Time::SetVirtualFrameTime(kFrame);
        engine::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
        rf::RegisterFurnaceTemplates();
        engine::Physics2D::SetQueriesStartInColliders(false);
        if (!rf::PlayerData::curr) rf::PlayerData::LoadOrCreateNew("");

        engine::Scene& scene = *engine_->scene();
        engine::GameObject* root = scene.CreateObject("Root");
        root->AddComponent<rf::EventBus>();
        root->AddComponent<rf::WarTimer>();
        reg_ = root->AddComponent<rf::UnitContaner>();
        root->AddComponent<rf::GameMgr>();
        reg_->pools.insert_or_assign(rf::AtomCtrl::PoolName, rf::ObjectPool(rf::FurnaceTemplatePaths::Atom, root))
            .first->second.InitPool(n);
        if (gameFrame) {
            // As the main scene sets them up.
            auto* cam = scene.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform().SetPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>()->orthographicSize = rf::kMainCameraHalfHeight;
            cam->AddComponent<engine::PixelPerfectCamera>()->SetEnabled(false);
            cam->AddComponent<engine::AudioListener>();
            engine::GameObject* group = scene.CreateObject("RongLuGroup");
            group->AddComponent<rf::AtomFeedback>();
            engine::GameObject* board = rf::BuildFurnace(group, *rf::FindBoard("xiaomu"));
            board->GetComponent<rf::RongLuCtrl>()->Init();
        }
        furnace_ = scene.CreateObject("RongLu_bench");
        engine_->Step();  // the game clock leaves 0

        float hs = HalfSide(n);
        Wall({hs + 0.5f, 0}, {1, 2 * hs + 2});
        Wall({-hs - 0.5f, 0}, {1, 2 * hs + 2});
        Wall({0, hs + 0.5f}, {2 * hs + 2, 1});
        Wall({0, -hs - 0.5f}, {2 * hs + 2, 1});

        if (gameFrame) {
            rf::EnsureFurnaceLayers();
            engine::Physics2D::IgnoreLayerCollision(rf::AtomLayer(), rf::ObstaclesLayer(), true);
            engine::Physics2D::IgnoreLayerCollision(rf::AtomLayer(), rf::PartsLayer(), true);
        }

        std::vector<glm::vec2> at, dir;
        Layout(n, hs, at, dir);
        for (int i = 0; i < n; ++i) {
            auto* a = dynamic_cast<rf::AtomCtrl*>(reg_->GetNewUnit(rf::AtomCtrl::PoolName, rf::UnitForce::G1,
                                                                   furnace_, glm::vec3(at[i], 0.0f),
                                                                   glm::vec3(0.0f), false));
            a->PlaceAt(glm::vec3(at[i], 0.0f));
            a->Reset();
            a->SetType(rf::AtomType::Damage);  // no merge is started with it
            a->SetDirect(dir[i]);
            a->SetPower(1);
            atoms_.push_back(a);
        }
        furnace_->AddComponent<AtomDriver>()->atoms = &atoms_;
    }
    ~FurnaceScene() {
        engine_.reset();
        engine::Time::Reset();
        rf::PlayerData::ResetForTests();
        engine::Physics2D::ResetSettings();
    }
    void Frame() {
        engine_->Step();
        if (draw_) engine::RenderSystem::For(*engine_->scene()).DrawFrame();
    }
    // The picture of the frame as drawn, for comparing drawings.
    bool Save(const std::string& path) {
        return engine::RenderSystem::For(*engine_->scene()).SaveScreenshot(path);
    }
    std::vector<glm::vec3> Positions() const {
        std::vector<glm::vec3> at;
        for (auto* a : atoms_) at.push_back(a->transform().position());
        return at;
    }
    int Alive() const {
        int k = 0;
        for (auto* a : atoms_)
            if (!a->IsDead() && a->gameObject()->activeSelf()) ++k;
        return k;
    }

private:
    void Wall(glm::vec2 center, glm::vec2 size) {
        engine::GameObject* w = engine::Templates::Instantiate(rf::FurnaceTemplatePaths::Wall, furnace_);
        w->transform().SetPosition(glm::vec3(center, 0.0f));
        w->transform().SetLocalScale(glm::vec3(size, 1.0f));
        SetLayerDeep(w, kBoxLayer);
    }
    static void SetLayerDeep(engine::GameObject* go, int layer) {
        go->SetLayer(layer);
        for (auto& c : go->children()) SetLayerDeep(c.get(), layer);
    }

    bool draw_;
    std::unique_ptr<engine::Engine> engine_;
    rf::UnitContaner* reg_ = nullptr;
    engine::GameObject* furnace_ = nullptr;
    std::vector<rf::AtomCtrl*> atoms_;
};

void RunFurnace(benchmark::State& state, bool gameFrame, bool draw) {
    const int n = static_cast<int>(state.range(0));
    FurnaceScene f(n, gameFrame, draw);
    const std::vector<glm::vec3> start = f.Positions();
    for (int i = 0, warm = WarmFrames(); i < warm; ++i) f.Frame();
    if (f.Alive() != n) {
        state.SkipWithError("atoms were lost during the warm-up");
        return;
    }
    // The figures mean nothing if the atoms stand still.
    const std::vector<glm::vec3> warm = f.Positions();
    for (size_t i = 0; i < warm.size(); ++i)
        if (warm[i] == start[i]) {
            state.SkipWithError("an atom did not move during the warm-up");
            return;
        }
    // RINGFORGE_BENCH_PICTURE=dir keeps the drawn frame after the warm-up as
    // dir/<benchmark>_<N>.png, to compare the drawing before and after a change.
    if (const char* dir = std::getenv("RINGFORGE_BENCH_PICTURE"); dir && draw)
        f.Save(std::string(dir) + "/game_frame_" + std::to_string(n) + ".png");
    long long before = rfalloc::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        f.Frame();
        ++frames;
    }
    long long allocs = rfalloc::Allocations() - before;
    if (f.Alive() != n) state.SkipWithError("atoms were lost during the run");
    Report(state, n, frames, allocs);
}

void BM_FurnaceFrame(benchmark::State& state) { RunFurnace(state, false, false); }
void BM_GameFrame(benchmark::State& state) { RunFurnace(state, true, true); }
// The same without the drawing: what the frame costs before the software target.
void BM_GameFrameUndrawn(benchmark::State& state) { RunFurnace(state, true, false); }

// --- the bare world ----------------------------------------------------------

// Records the contacts that began in a step, to turn the circles after it.
class BeginList : public b2ContactListener {
public:
    std::vector<b2Contact*> begun;
    void BeginContact(b2Contact* c) override { begun.push_back(c); }
};

class BareWorld {
public:
    explicit BareWorld(int n) : world_(b2Vec2(0.0f, 0.0f)) {
        world_.SetContactListener(&listener_);
        listener_.begun.reserve(static_cast<size_t>(4 * n));
        float hs = HalfSide(n);
        Wall({hs + 0.5f, 0}, {1, 2 * hs + 2});
        Wall({-hs - 0.5f, 0}, {1, 2 * hs + 2});
        Wall({0, hs + 0.5f}, {2 * hs + 2, 1});
        Wall({0, -hs - 0.5f}, {2 * hs + 2, 1});
        std::vector<glm::vec2> at;
        Layout(n, hs, at, dir_);
        for (int i = 0; i < n; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(at[i].x, at[i].y);
            def.gravityScale = 0.0f;
            def.fixedRotation = true;
            def.userData.pointer = static_cast<uintptr_t>(i);
            b2Body* b = world_.CreateBody(&def);
            b2CircleShape s;
            s.m_radius = kAtomBodyRadius;
            b2FixtureDef fd;
            fd.shape = &s;
            fd.density = 1.0f;
            fd.friction = 0.0f;
            fd.restitution = 0.0f;
            b->CreateFixture(&fd);
            bodies_.push_back(b);
        }
    }
    // The furnace's way: each circle is sent to the next point of its path by
    // the velocity that reaches it in one step, given its old velocity back
    // after the step, and turned where a contact began.
    void Frame() {
        const float dt = static_cast<float>(kFrame);
        for (size_t i = 0; i < bodies_.size(); ++i) {
            b2Body* b = bodies_[i];
            b2Vec2 p = b->GetPosition();
            glm::vec2 target = glm::vec2(p.x, p.y) + dir_[i] * rf::kAtomInitSpeed * dt;
            b->SetLinearVelocity(b2Vec2((target.x - p.x) / dt, (target.y - p.y) / dt));
            b->SetAwake(true);
        }
        listener_.begun.clear();
        world_.Step(dt, 8, 3);
        for (b2Body* b : bodies_) b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        for (b2Contact* c : listener_.begun) {
            if (!c->IsTouching()) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            if (c->GetManifold()->pointCount != 1) continue;
            glm::vec2 nAB(wm.normal.x, wm.normal.y);
            Turn(c->GetFixtureA()->GetBody(), -nAB);
            Turn(c->GetFixtureB()->GetBody(), nAB);
        }
    }

private:
    void Wall(glm::vec2 center, glm::vec2 size) {
        b2BodyDef def;
        def.position.Set(center.x, center.y);
        def.userData.pointer = UINTPTR_MAX;
        b2Body* b = world_.CreateBody(&def);
        b2PolygonShape s;
        s.SetAsBox(0.5f * size.x, 0.5f * size.y);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.friction = 0.0f;
        b->CreateFixture(&fd);
    }
    // Reflects the circle's direction on a surface of normal n (pointing at it).
    void Turn(b2Body* b, glm::vec2 n) {
        uintptr_t i = b->GetUserData().pointer;
        if (i == UINTPTR_MAX) return;
        glm::vec2& d = dir_[i];
        d = d - 2.0f * glm::dot(d, n) * n;
        float len = std::sqrt(glm::dot(d, d));
        if (len > 1e-5f) d /= len;
    }

    b2World world_;
    BeginList listener_;
    std::vector<b2Body*> bodies_;
    std::vector<glm::vec2> dir_;
};

void BM_BareWorldFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BareWorld w(n);
    for (int i = 0, warm = WarmFrames(); i < warm; ++i) w.Frame();
    long long before = rfalloc::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        w.Frame();
        ++frames;
    }
    Report(state, n, frames, rfalloc::Allocations() - before);
}

// With repetitions, the fastest of them too: on a shared machine a run is
// only ever slowed down, so the best of several is the steadiest figure.
double FastestOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

#define RF_FRAME_SERIES(fn) \
    BENCHMARK(fn)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", FastestOf)
RF_FRAME_SERIES(BM_FurnaceFrame);
RF_FRAME_SERIES(BM_GameFrame);
RF_FRAME_SERIES(BM_GameFrameUndrawn);
RF_FRAME_SERIES(BM_BareWorldFrame);

// The console output, and the processor time per frame of every run kept for
// the ratio (wall time suffers more from a busy machine). With repetitions
// the ratio is taken between medians, and between the fastest runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            std::string name = r.run_name.function_name + "/" + r.run_name.args;
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                samples_[name].push_back(r.GetAdjustedCPUTime());
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[name] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                fastest_[name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // "<name>/<N>" -> the median time per frame; false when it did not run.
    bool Median(const std::string& name, double& out) const {
        if (auto m = medians_.find(name); m != medians_.end()) {
            out = m->second;
            return true;
        }
        auto s = samples_.find(name);
        if (s == samples_.end() || s->second.empty()) return false;
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        size_t k = v.size() / 2;
        out = v.size() % 2 ? v[k] : 0.5 * (v[k - 1] + v[k]);
        return true;
    }

    // The fastest of the repetitions; false without repetitions.
    bool Fastest(const std::string& name, double& out) const {
        auto m = fastest_.find(name);
        if (m == fastest_.end()) return false;
        out = m->second;
        return true;
    }

private:
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_, fastest_;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEchoToStderr(false);
    auto dir = std::filesystem::temp_directory_path() /
               ("ringforge-bench-" + std::to_string(static_cast<long>(::getpid())));
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Application::SetDataPath(engine::Application::DefaultAssetsDir());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int n : {100, 500, 1000, 2000}) {
        const std::string at = "/" + std::to_string(n);
        double b = 0, bBest = 0;
        if (!reporter.Median("BM_BareWorldFrame" + at, b) || b <= 0) continue;
        const bool best = reporter.Fastest("BM_BareWorldFrame" + at, bBest) && bBest > 0;
        for (const char* name : {"BM_FurnaceFrame", "BM_GameFrame", "BM_GameFrameUndrawn"}) {
            double f = 0, fBest = 0;
            if (!reporter.Median(std::string(name) + at, f)) continue;
            if (best && reporter.Fastest(std::string(name) + at, fBest))
                std::printf("%s / bare frame CPU time at N=%d: %.2f (fastest runs: %.2f)\n", name, n, f / b, fBest / bBest);
            else
                std::printf("%s / bare frame CPU time at N=%d: %.2f\n", name, n, f / b);
        }
    }
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
