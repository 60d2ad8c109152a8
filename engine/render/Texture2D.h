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
    // A picture loaded from a PNG file is decoded here, on first use of its pixels.
    std::vector<uint8_t>& pixels() {
        if (!encoded_.empty()) DecodeNow();
        return px_;
    }
    const std::vector<uint8_t>& pixels() const {
        if (!encoded_.empty()) DecodeNow();
        return px_;
    }
    std::string name;

    // Decodes PNG, JPEG, BMP, ... from bytes; null when they are no image.
    static std::shared_ptr<Texture2D> Decode(const uint8_t* data, size_t size);
    static std::shared_ptr<Texture2D> LoadFile(const std::string& path);
    // Like LoadFile, but a PNG file is only read: its size comes from its
    // header and its pixels are decoded when first asked for (a picture that
    // is never drawn is never decoded). Null when the file is no image.
    static std::shared_ptr<Texture2D> LoadFileLazily(const std::string& path);
    bool decoded() const { return encoded_.empty(); }
    bool SavePng(const std::string& path) const;

    // Bumped on every change of the pixels, so a renderer knows to upload again.
    uint32_t version = 0;

    // How the picture is sampled when drawn bigger or smaller than its pixels.
    enum class FilterMode { Point, Bilinear };
    FilterMode filterMode = FilterMode::Bilinear;

private:
    void DecodeNow() const;
    int w_, h_;
    mutable std::vector<uint8_t> px_;
    mutable std::vector<uint8_t> encoded_;  // the file's bytes while not yet decoded
};

}  // namespace engine
