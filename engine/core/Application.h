#pragma once
// What the running program is and where its files are.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxEditor, LinuxPlayer, Android, IPhonePlayer };

class Application {
public:
    static RuntimePlatform platform() { return platform_; }
    // Tests switch the platform; the program sets it from --dev.
    static void SetPlatform(RuntimePlatform p) { platform_ = p; }
    static bool isEditor() { return platform_ == RuntimePlatform::LinuxEditor; }
    static bool isMobilePlatform() {
        return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhonePlayer;
    }

    // The player's folder: saves, preferences, the log.
    static const std::string& persistentDataPath() { return dataDir_; }
    static void SetPersistentDataPath(const std::string& dir);
    // The packaged content (assets/) and its packaged-files folder.
    static const std::string& dataPath() { return assetsDir_; }
    static void SetDataPath(const std::string& dir) { assetsDir_ = dir; }
    static std::string streamingAssetsPath() { return assetsDir_ + "/StreamingAssets"; }
    static std::string DefaultAssetsDir();
    // The content the build generates (sounds, art); searched before assets/ when it exists.
    static std::string GeneratedAssetsDir();
    static std::string DefaultDataDir();

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool h) { headless_ = h; }

    // Asks the main loop to stop after this frame; the quit steps run then.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuitRequest() { quitRequested_ = false; }

    // Told once when the application quits, after the components' own quit step.
    static int AddQuitListener(std::function<void()> fn);
    static void RemoveQuitListener(int token);
    static void RunQuitListeners();

    // Reloads the scene at the end of this frame (the main loop rebuilds it).
    static void RequestSceneReload() { reloadRequested_ = true; }
    static bool TakeSceneReloadRequest() {
        bool r = reloadRequested_;
        reloadRequested_ = false;
        return r;
    }
    // Replaces the scene at the end of this frame by the one registered under
    // name (Engine::RegisterScene); later reloads rebuild that one.
    static void RequestLoadScene(const std::string& name) { sceneToLoad_ = name; }
    static std::string TakeLoadSceneRequest() {
        std::string n;
        n.swap(sceneToLoad_);
        return n;
    }

private:
    static inline RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
    static inline std::string dataDir_ = ".";
    static inline std::string assetsDir_ = "assets";
    static inline int targetFrameRate_ = -1;
    static inline bool headless_ = false;
    static inline bool quitRequested_ = false;
    static inline bool reloadRequested_ = false;
    static inline std::string sceneToLoad_;
};

class QualitySettings {
public:
    static int vSyncCount() { return vSync_; }
    static void SetVSyncCount(int n) { vSync_ = n; }

private:
    static inline int vSync_ = 1;
};

// The size of the game's surface in pixels.
class Screen {
public:
    static int width() { return w_; }
    static int height() { return h_; }
    static void SetSize(int w, int h) {
        w_ = w;
        h_ = h;
    }

private:
    static inline int w_ = 540, h_ = 960;
};

}  // namespace engine
