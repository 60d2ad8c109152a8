#pragma once
// The main loop: one scene, driven frame by frame, in a window or headless.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct EngineOptions {
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Ringforge";
    double virtualFrameTime = 1.0 / 60.0;  // headless: one frame is exactly this much time
    // In a window too, every frame is exactly virtualFrameTime, however long it
    // took (a driver script played where it can be watched, as in the browser).
    bool virtualClock = false;
};

class Engine {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>()>;

    explicit Engine(EngineOptions opts);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }

    // Builds the first scene; a reload request builds it again from the same factory.
    void LoadScene(SceneFactory factory);
    Scene* scene() const { return scene_.get(); }
    // Names a scene that Application::RequestLoadScene can switch to.
    void RegisterScene(const std::string& name, SceneFactory factory);

    // One frame: time, events, fixed steps, updates, routines, late updates,
    // drawing, end-of-frame destruction.
    void Step();
    // Runs until a quit is asked for (window) or for the given number of frames.
    void RunFrames(int64_t frames);
    void Run();
    // The quit steps: components' OnApplicationQuit, the quit listeners, teardown.
    void Shutdown();

    const EngineOptions& options() const { return opts_; }
    bool hasWindow() const { return window_ != nullptr; }
    void* nativeWindow() const { return window_; }
    void* nativeRenderer() const { return renderer_; }

    // Where the drawing goes; the render module installs itself here.
    std::function<void()> onDraw;
    // Called for every SDL event the loop polls (input module).
    std::function<void(const void* sdlEvent)> onEvent;

private:
    void PollEvents();
    void PaceFrame();

    static inline Engine* current_ = nullptr;
    EngineOptions opts_;
    SceneFactory factory_;
    std::map<std::string, SceneFactory> named_;
    std::unique_ptr<Scene> scene_;
    void* window_ = nullptr;
    void* renderer_ = nullptr;
    uint64_t lastCounter_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
