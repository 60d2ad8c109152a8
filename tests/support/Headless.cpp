/*
 * Runs one scene in a headless engine and resets the global state when done.
 */
#include "support/Headless.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace rftest {

Headless::Headless(engine::Engine::SceneFactory factory) {
    engine::EngineOptions o;
    o.headless = true;
    engine_ = std::make_unique<engine::Engine>(o);
    if (!factory) factory = [] { return std::make_unique<engine::Scene>("Test"); };
    engine_->LoadScene(std::move(factory));
}

Headless::~Headless() {
    // The engine goes first, so its teardown cannot touch the state reset below.
    engine_.reset();
    engine::Application::ClearQuitRequest();
    engine::Time::Reset();
}

}  // namespace rftest
