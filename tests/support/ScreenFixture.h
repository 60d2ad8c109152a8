#pragma once
// A screen under test: a fresh save, the packaged configuration and every
// content service loaded in the game's order, then a headless 540 x 960 scene
// with the bus, the address dispatcher, the screen manager and an interface
// canvas. Build(canvas) puts the screens under test in the scene before its
// first frame (so the dispatcher finds them); the screen manager then
// initialises them as the game does after loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/localization/Lang.h"
#include "support/Headless.h"

namespace engine {
class GameObject;
}

namespace rftest {

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the screens under test; runs inside the scene's construction.
    virtual void Build(engine::GameObject* canvas) { (void)canvas; }

    engine::Scene& scene() { return headless_->scene(); }
    engine::GameObject* canvas() { return canvas_; }
    void Frames(int n) { headless_->Frames(n); }
    // Broadcasts an address such as "UI://UI_Heros/Open" and lets the bus deliver it.
    void Exec(const std::string& uri, int frames = 2);
    // Draws the scene into <build>/screens/<name>.png and returns the path ("" on failure).
    std::string Screenshot(const std::string& name);
    // Presses and releases the pointer at the centre of the object's rectangle (two frames).
    void Tap(engine::GameObject* target);

    std::filesystem::path dir;
    // Set before SetUp: the screens speak this language, from the packaged
    // tables, through a language manager of the scene. Left at Chinese there
    // is no manager and every caption shows the Chinese the code is built with.
    rf::Lang language = rf::Lang::Chinese;

private:
    std::unique_ptr<Headless> headless_;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace rftest
