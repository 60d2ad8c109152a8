#pragma once
// An image in memory: RGBA, 8 bits a channel, rows from the top.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D {
public:
    Texture2D(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    std::vector<uint8_t>& pixels() { return px_; }
    const std::vector<uint8_t>& pixels() const { return px_; }
    std::string name;

    // Decodes PNG, JPEG, BMP, ... from bytes; null when they are no image.
    static std::shared_ptr<Texture2D> Decode(const uint8_t* data, size_t size);
    static std::shared_ptr<Texture2D> LoadFile(const std::string& path);
    bool SavePng(const std::string& path) const;

    // Bumped on every change of the pixels, so a renderer knows to upload again.
    uint32_t version = 0;

    // How the picture is sampled when drawn bigger or smaller than its pixels.
    enum class FilterMode { Point, Bilinear };
    FilterMode filterMode = FilterMode::Bilinear;

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

}  // namespace engine
