/*
 * Owns the window, the renderer and the current scene, and drives them one frame at a time. Each
 * step sets the clock first, then takes input and web results, runs the scene's update phases,
 * draws, and only then changes scenes and waits out the rest of the frame. Without a window the
 * same step runs on a virtual clock, with no events, drawing or waiting. Shutdown ends the scene
 * before the window goes, and the destructor calls it if nobody has.
 */
#include "engine/core/Engine.h"

#include <SDL.h>

#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
// In the browser the page draws what the frame drew only once the game hands
// control back; the game waits here for the browser's next frame (its loop
// goes on where it stood, through the build's asynchronous unwinding).
// Module.rfFrames counts the game's frames (the page's frame rate figure).
EM_ASYNC_JS(void, WaitForBrowserFrame, (), {
    Module.rfFrames = (Module.rfFrames || 0) + 1;
    await new Promise(function(resume) { requestAnimationFrame(function() { resume(); }); });
});
}  // namespace
#endif

Engine::Engine(EngineOptions opts) : opts_(std::move(opts)) {
    current_ = this;
    Application::SetHeadless(opts_.headless);
    Application::ClearQuitRequest();
    Time::Reset();
    Time::SetVirtualFrameTime(opts_.virtualFrameTime);
    if (!opts_.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw Exception(std::string("cannot start the window system: ") + SDL_GetError());
        SDL_Window* w = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         opts_.windowWidth, opts_.windowHeight,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!w) throw Exception(std::string("cannot open the window: ") + SDL_GetError());
        SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
        // Falls back to software drawing where no accelerated renderer can be made.
        if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        if (!r) throw Exception(std::string("cannot draw into the window: ") + SDL_GetError());
        window_ = w;
        renderer_ = r;
        Screen::SetSize(opts_.windowWidth, opts_.windowHeight);
        lastCounter_ = SDL_GetPerformanceCounter();
    } else {
        Screen::SetSize(opts_.windowWidth, opts_.windowHeight);
    }
}

Engine::~Engine() {
    // The scene is torn down while the renderer and window still exist.
    Shutdown();
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    // The pointer is already destroyed here; it only tells that SDL was started, which headless
    // runs never do.
    if (window_) SDL_Quit();
    // A later engine may have taken over as the current one, and must stay so.
    if (current_ == this) current_ = nullptr;
}

void Engine::LoadScene(SceneFactory factory) {
    factory_ = std::move(factory);
    // The old scene is destroyed before the factory runs, so the two never exist side by side. The
    // factory is kept for later reloads.
    scene_.reset();
    scene_ = factory_();
    Scene::SetActive(scene_.get());
}

void Engine::PollEvents() {
    if (!window_) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) Application::Quit();
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Screen::SetSize(ev.window.data1, ev.window.data2);
        Input::ProcessEvent(&ev);
        if (onEvent) onEvent(&ev);
    }
}

void Engine::Step() {
    double dt = opts_.virtualFrameTime;
    if (window_) {
        uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
        // The first frame has no earlier one to measure from, so the time spent loading since the
        // constructor is not counted as a step.
        if (Time::frameCount() == 0 || opts_.virtualClock) dt = opts_.virtualFrameTime;
    } else {
        // Read from Time, not from the options, so a frame time set during a headless run takes
        // effect on the next step.
        dt = Time::virtualFrameTime();
    }
    Time::BeginFrame(dt);
    // Must come before PollEvents, which feeds Input the events of this frame.
    Input::BeginFrame();  // the last frame's presses and releases are over
    PollEvents();
    WebRequest::PollAll();
    if (!scene_) return;
    Scene& s = *scene_;
    s.EarlyUpdate();
    // Fixed steps catch up with the scaled game time. Counted in double: in
    // single precision, a minute into the game the clocks' rounding would
    // skip or double steps here and there.
    int guard = 0;
    // With steps of 0.02 s and frames of 1/60 s, the first frame (0.0167) runs none, the second
    // (0.0333) runs one, and six frames (0.1) run five in all; the 1e-9 absorbs rounding when the
    // clocks should be equal. At most 16 steps run in a frame, and since the fixed clock moves
    // only with a step, the rest stay owed to later frames.
    while (Time::fixedTimeAsDouble() + Time::fixedDeltaTime() <= Time::timeAsDouble() + 1e-9 && guard++ < 16) {
        Time::AdvanceFixed();
        s.FixedUpdate();
    }
    s.Update();
    s.RunRoutines();
    s.LateUpdate();
    if (window_) {
        auto* r = static_cast<SDL_Renderer*>(renderer_);
        if (onDraw) {
            onDraw();
        } else {
            SDL_SetRenderDrawColor(r, 18, 16, 26, 255);
            SDL_RenderClear(r);
        }
        SDL_RenderPresent(r);
    } else if (onDraw) {
        // Headless frames are drawn only when somebody asks (a screenshot).
    }
    s.EndOfFrame();
    // Scene changes wait until the frame is over, so no scene is destroyed in the middle of its
    // own update. A named scene only swaps the factory and asks for a reload, which the block
    // below carries out in this same step; an unknown name leaves the current scene running.
    std::string next = Application::TakeLoadSceneRequest();
    if (!next.empty()) {
        auto it = named_.find(next);
        if (it == named_.end()) {
            Debug::LogError("no scene named " + next);
        } else {
            Debug::Log("loading the scene " + next);
            factory_ = it->second;
            Application::RequestSceneReload();
        }
    }
    if (Application::TakeSceneReloadRequest() && factory_) {
        Debug::Log("reloading the scene");
        scene_.reset();
        scene_ = factory_();
        Scene::SetActive(scene_.get());
    }
    if (window_) PaceFrame();
}

void Engine::RegisterScene(const std::string& name, SceneFactory factory) { named_[name] = std::move(factory); }

void Engine::PaceFrame() {
#ifdef __EMSCRIPTEN__
    WaitForBrowserFrame();
    return;
#endif
    int fps = Application::targetFrameRate();
    if (fps <= 0) fps = 60;
    double target = 1.0 / fps;
    // Counted from the start of this step, so the frame's own work is included. At 60 frames a
    // second, 5 ms of work leaves 11.67 ms, cut to a delay of 11.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
}

void Engine::RunFrames(int64_t frames) {
    // A quit request is looked at between frames, so the frame that raised it still finishes.
    for (int64_t i = 0; i < frames && !Application::quitRequested(); ++i) Step();
}

void Engine::Run() {
    while (!Application::quitRequested()) Step();
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set first, so a second call, such as the destructor's after an explicit shutdown, does
    // nothing. The scene and the quit listeners are told while the scene still exists.
    shutDown_ = true;
    if (scene_) scene_->ApplicationQuit();
    Application::RunQuitListeners();
    scene_.reset();
    WebRequest::AbortAll();
}

}  // namespace engine
