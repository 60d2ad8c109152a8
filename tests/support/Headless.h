#pragma once
// A headless engine with one scene, stepped by hand on the virtual clock.
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace rftest {

class Headless {
public:
    // An empty scene named "Test" unless a factory is given.
    explicit Headless(engine::Engine::SceneFactory factory = nullptr);
    ~Headless();
    engine::Scene& scene() { return *engine_->scene(); }
    engine::Engine& engine() { return *engine_; }
    void Frames(int n) { engine_->RunFrames(n); }
    void Frame() { engine_->Step(); }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace rftest
