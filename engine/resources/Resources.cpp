#include "engine/resources/Resources.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kTextExts = {".txt", ".csv", ".json", ".bytes", ".xml", ""};
const std::vector<std::string> kImageExts = {".png", ".jpg", ".jpeg", ""};

// Enough for every table and picture of a screen; older entries make room.
constexpr size_t kCacheLimit = 128;

// The build's generated content (sounds, art), when there is any: searched
// after the added roots, before the assets folder.
const std::string& GeneratedRoot() {
    static const std::string root = [] {
        std::string dir = Application::GeneratedAssetsDir();
        std::error_code ec;
        return !dir.empty() && fs::is_directory(dir, ec) ? dir : std::string();
    }();
    return root;
}

struct Store {
    std::vector<std::string> roots;
    // Keyed by the file found on disk, so changing the roots or the assets
    // folder never serves a file from the old place.
    std::map<std::string, std::shared_ptr<const std::string>> texts;
    std::map<std::string, std::shared_ptr<Texture2D>> textures;
    std::deque<std::string> order;  // insertion order of both maps, for eviction

    void Remember(const std::string& key) {
        order.push_back(key);
        while (order.size() > kCacheLimit) {
            texts.erase(order.front());
            textures.erase(order.front());
            order.pop_front();
        }
    }
    void Clear() {
        texts.clear();
        textures.clear();
        order.clear();
    }
};

Store& TheStore() {
    static Store s;
    return s;
}

// A resource path stays inside its root: relative, no "..", no drive or
// backslash tricks. Anything else is refused with a warning.
bool IsSafeResourcePath(const std::string& path) {
    if (path.empty()) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\\') != std::string::npos || path.find(':') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

std::string NameOf(const std::string& path) {
    return fs::path(path).stem().string();
}

bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

// Runs on the active scene's routine pass of the next frame; an ownerless
// routine, so it lives as long as the scene does.
Routine DeliverLater(std::string path, std::function<void(std::shared_ptr<TextAsset>)> done) {
    co_await NextFrame{};
    auto asset = Resources::LoadText(path);
    if (done) done(std::move(asset));
}

}  // namespace

std::optional<std::string> Resources::Locate(const std::string& path, const std::vector<std::string>& exts) {
    if (!IsSafeResourcePath(path)) {
        Debug::LogWarning("Resources: refused the path \"" + path +
                          "\" (it must stay inside the content folders)");
        return std::nullopt;
    }
    std::vector<std::string> roots = TheStore().roots;
    if (!GeneratedRoot().empty()) roots.push_back(GeneratedRoot());
    roots.push_back(Application::dataPath());
    for (const auto& root : roots) {
        for (const auto& ext : exts) {
            fs::path candidate = fs::path(root) / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return std::nullopt;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
    auto file = Locate(path, kTextExts);
    if (!file) return nullptr;
    Store& s = TheStore();
    std::shared_ptr<const std::string> text;
    if (auto it = s.texts.find(*file); it != s.texts.end()) {
        text = it->second;
    } else {
        std::string content;
        if (!ReadFile(*file, content)) {
            Debug::LogWarning("Resources: cannot read " + *file);
            return nullptr;
        }
        text = std::make_shared<const std::string>(std::move(content));
        s.texts[*file] = text;
        s.Remember(*file);
    }
    // Every caller gets its own asset, so one that edits the text spoils nobody's copy.
    auto asset = std::make_shared<TextAsset>();
    asset->name = NameOf(path);
    asset->text = *text;
    return asset;
}

void Resources::LoadTextAsync(const std::string& path, std::function<void(std::shared_ptr<TextAsset>)> done) {
    Scene* scene = Scene::Active();
    if (!scene) {
        // Without a scene there are no frames to wait for.
        auto asset = LoadText(path);
        if (done) done(std::move(asset));
        return;
    }
    scene->routines().Start(nullptr, DeliverLater(path, std::move(done)));
}

std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& path) {
    auto file = Locate(path, kImageExts);
    if (!file) return nullptr;
    Store& s = TheStore();
    // Textures are shared like any loaded asset: whoever wants to paint on
    // one makes a copy first.
    if (auto it = s.textures.find(*file); it != s.textures.end()) return it->second;
    // Decoded when first drawn: a screen that never shows a picture never pays for it.
    auto tex = Texture2D::LoadFileLazily(*file);
    if (!tex) {
        Debug::LogWarning("Resources: " + *file + " is no image");
        return nullptr;
    }
    tex->name = NameOf(path);
    s.textures[*file] = tex;
    s.Remember(*file);
    return tex;
}

void Resources::AddSearchRoot(const std::string& dir) {
    auto& roots = TheStore().roots;
    for (const auto& r : roots)
        if (r == dir) return;
    roots.push_back(dir);
}

void Resources::ClearSearchRoots() {
    TheStore().roots.clear();
}

void Resources::ClearCache() {
    TheStore().Clear();
}

}  // namespace engine
