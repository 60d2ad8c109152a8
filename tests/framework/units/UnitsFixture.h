#pragma once
// A scene with the bus, the game clock and the registry on one root object,
// and unit and effect templates for the pools.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "framework/bus/EventBus.h"
#include "framework/units/Bufferable.h"
#include "framework/units/DamageOnHit.h"
#include "framework/units/Fx.h"
#include "framework/units/IUnit.h"
#include "framework/units/Killable.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "support/Headless.h"

namespace unitstest {

// A unit that counts its updates and clears.
class TestUnit : public rf::IUnit {
public:
    int updates = 0, perSecond = 0, clears = 0;
    void OnUpdate() override {
        ++updates;
        IUnit::OnUpdate();
    }
    void OnUpdatePerSecond() override {
        ++perSecond;
        IUnit::OnUpdatePerSecond();
    }
    void ClearView() override {
        ++clears;
        IUnit::ClearView();
    }
};

// A companion that counts the calls its unit passes on.
class Ticker : public engine::Component, public rf::IOnUpdateable, public rf::IUnitComponent {
public:
    int updates = 0, perSecond = 0;
    rf::IUnit* boundTo = nullptr;
    void OnUpdate() override { ++updates; }
    void OnUpdatePerSecond() override { ++perSecond; }
    void SetUnit(rf::IUnit* u) override { boundTo = u; }
};

// The three companions every unit needs, a model child, and the unit.
template <class U = TestUnit>
U* BuildUnitOn(engine::GameObject* go, int maxHp = 100) {
    go->AddComponent<rf::DamageOnHit>();
    auto* k = go->AddComponent<rf::Killable>();
    k->attrib.maxHp = maxHp;
    k->ResetKillable();  // an object already in the scene enabled it at once
    go->AddComponent<rf::Bufferable>();
    auto* model = engine::GameObject::Create("Model", go);
    auto* u = go->AddComponent<U>();
    u->model = model;
    return u;
}

inline TestUnit* Unit(rf::IUnit* u) {
    return dynamic_cast<TestUnit*>(u);
}

class UnitsTest : public ::testing::Test {
protected:
    rftest::Headless h;
    engine::GameObject* root = nullptr;
    rf::EventBus* bus = nullptr;
    rf::WarTimer* clock = nullptr;
    rf::UnitContaner* reg = nullptr;

    void SetUp() override {
        root = h.scene().CreateObject("Root");
        bus = root->AddComponent<rf::EventBus>();
        clock = root->AddComponent<rf::WarTimer>();
        reg = root->AddComponent<rf::UnitContaner>();
    }
    void TearDown() override {
        for (auto& p : templates_) engine::Templates::Unregister(p);
    }

    void Template(const std::string& path, std::function<void(engine::GameObject*)> fill) {
        templates_.push_back(path);
        engine::Templates::Register(path, [path, fill](engine::GameObject* parent) {
            auto* go = engine::GameObject::Create(path.substr(path.rfind('/') + 1), parent);
            fill(go);
            return go;
        });
    }
    // A unit template at "Test/<name>".
    void UnitTemplate(const std::string& name, std::function<void(engine::GameObject*)> extra = nullptr) {
        Template("Test/" + name, [extra](engine::GameObject* go) {
            BuildUnitOn(go);
            if (extra) extra(go);
        });
    }
    // An effect template at "Test/<name>".
    void FxTemplate(const std::string& name, float ttl,
                    std::function<void(engine::GameObject*)> extra = nullptr) {
        Template("Test/" + name, [ttl, extra](engine::GameObject* go) {
            go->AddComponent<rf::Fx>()->ttl = ttl;
            if (extra) extra(go);
        });
    }
    // A pool filled at once, without the loading routine.
    rf::ObjectPool& Pool(const std::string& name, const std::string& path, int size) {
        auto& p = reg->pools.insert_or_assign(name, rf::ObjectPool(path, root)).first->second;
        p.InitPool(size);
        return p;
    }
    rf::IUnit* Take(const std::string& pool, rf::UnitForce f = rf::UnitForce::G1,
                    glm::vec3 at = glm::vec3(0.0f), engine::GameObject* parent = nullptr) {
        return reg->GetNewUnit(pool, f, parent, at, glm::vec3(0.0f), false);
    }
    // Frames until the game clock reads more than t.
    void RunClockPast(float t) {
        for (int guard = 0; clock->TimePassedInWar() <= t && guard < 100000; ++guard) h.Frame();
    }

private:
    std::vector<std::string> templates_;
};

}  // namespace unitstest
