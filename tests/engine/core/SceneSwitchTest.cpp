// Switching scenes by name at the end of a frame, and reloads rebuilding the
// scene switched to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "support/LogCapture.h"

namespace {

TEST(SceneSwitchTest, ANamedSceneReplacesTheCurrentOneAndIsWhatReloadsRebuild) {
    std::vector<std::string> built;
    // Makes a builder that logs its scene's name on every build. The name is captured by value
    // because the parameter is gone once this returns.
    auto factory = [&built](const std::string& name) {
        return [&built, name] {
            built.push_back(name);
            return std::make_unique<engine::Scene>(name);
        };
    };
    engine::EngineOptions o;
    o.headless = true;
    engine::Engine eng(o);
    eng.RegisterScene("Main", factory("Main"));
    eng.LoadScene(factory("First"));
    eng.Step();
    ASSERT_EQ(eng.scene()->name(), "First");

    engine::Application::RequestLoadScene("Main");
    EXPECT_EQ(eng.scene()->name(), "First");  // not before the frame ends
    eng.Step();
    EXPECT_EQ(eng.scene()->name(), "Main");

    // A reload repeats the build of the scene switched to, so the log gains a second "Main" and
    // not another "First".
    engine::Application::RequestSceneReload();
    eng.Step();
    EXPECT_EQ(built, (std::vector<std::string>{"First", "Main", "Main"}));

    rftest::LogCapture log;
    // An unknown name is found out when the step handles the request: the current scene stays and
    // the failure is logged.
    engine::Application::RequestLoadScene("Nowhere");
    eng.Step();
    EXPECT_EQ(eng.scene()->name(), "Main");
    EXPECT_TRUE(log.Contains("no scene named Nowhere"));
    eng.Shutdown();
}

}  // namespace
