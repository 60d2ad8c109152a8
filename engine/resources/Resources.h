#pragma once
// Packaged content by path without extension ("Cfg/hero", "S/Bg_Welcome"),
// read from the extra search roots, then the build's generated content
// (Application::GeneratedAssetsDir(), when it exists), then the assets folder
// (Application::dataPath()). Paths that leave these folders ("..", absolute
// paths) are refused with a warning. Texts and pictures are cached by file
// until ClearCache; every LoadText gets its own copy of the text, while a
// picture is shared by everyone who loads it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class TextAsset {
public:
    std::string name;
    std::string text;
    std::vector<uint8_t> bytes() const { return {text.begin(), text.end()}; }
};

class Resources {
public:
    // The text resource at path (tried with .txt, .csv, .json, .bytes, .xml); null if missing.
    static std::shared_ptr<TextAsset> LoadText(const std::string& path);
    // The file behind a resource path with one of the given extensions, if any.
    static std::optional<std::string> Locate(const std::string& path, const std::vector<std::string>& exts);
    // Asynchronous form: the callback runs on the next frame's routine pass of
    // the active scene (an ownerless routine, dropped with the scene); without
    // an active scene it runs at once.
    static void LoadTextAsync(const std::string& path, std::function<void(std::shared_ptr<TextAsset>)> done);
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
    // Extra folders searched before the assets folder (generated art and sound in the build).
    static void AddSearchRoot(const std::string& dir);
    static void ClearSearchRoots();
    static void ClearCache();
};

}  // namespace engine
