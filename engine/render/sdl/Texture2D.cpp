/*
 * Turns image files or in-memory image bytes into RGBA pixels, four bytes each, and writes them
 * back out as PNG. Decode does the conversion through SDL_image, and both loaders rely on it. The
 * lazy loader keeps a PNG's encoded bytes and takes only the size from its header, so a picture is
 * in one of two states: encoded_ filled and px_ empty, or encoded_ empty and px_ filled. DecodeNow
 * moves it from the first state to the second, and must run before px_ is read.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/sdl/SdlNative.h"
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

namespace engine {

namespace {

void InitImageCodecs() {
    static bool done = false;
    if (done) return;
    done = true;
    // Loads the PNG and JPEG codecs up front; the others come on demand.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

}  // namespace

// Negative sizes become 0, and px_ is sized from the clamped values: 3 by 2 gives 24 zero bytes,
// which is fully transparent.
Texture2D::Texture2D(int w, int h)
    : w_(w > 0 ? w : 0), h_(h > 0 ? h : 0), px_(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0) {}

std::shared_ptr<Texture2D> Texture2D::Decode(const uint8_t* data, size_t size) {
    // SDL takes the length as an int, so a larger buffer is refused before the cast below could
    // wrap.
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return nullptr;
    InitImageCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    // The 1 hands rw over to SDL_image, which closes it even when loading fails, so no path here
    // frees it.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    // RGBA32 means the bytes R, G, B, A in memory order on any platform, whatever format the file
    // used.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;

    auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because pitch may exceed width * 4 through padding, while px_ is tightly
    // packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->px_.data() + static_cast<size_t>(y) * row,
                    src + static_cast<size_t>(y) * rgba->pitch, row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

namespace {

bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; the clamp turns that into an empty buffer instead of a huge size.
    bytes.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return true;
}

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The size a PNG file gives in its header chunk; false when it is no PNG.
bool PngSize(const std::vector<uint8_t>& b, int& w, int& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes cover the 8-byte signature and the whole IHDR chunk: 4 length, 4 type, 13 data, 4
    // checksum. The reads below stay inside that.
    if (b.size() < 33 || std::memcmp(b.data(), kSignature, 8) != 0) return false;
    if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
    // PNG stores numbers high byte first: 00 00 01 40 reads as 320.
    uint32_t pw = BigEndian32(b.data() + 16), ph = BigEndian32(b.data() + 20);
    if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::LoadFileLazily(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, bytes)) return nullptr;
    int w = 0, h = 0;
    if (!PngSize(bytes, w, h)) {
        // Not a PNG we can size from its header: decoded now, as LoadFile does.
        auto tex = Decode(bytes.data(), bytes.size());
        if (tex) tex->name = std::filesystem::path(path).stem().string();
        return tex;
    }
    // Built as 0 by 0 so that no pixels are allocated; the real size is set afterwards.
    auto tex = std::make_shared<Texture2D>(0, 0);
    tex->w_ = w;
    tex->h_ = h;
    tex->encoded_ = std::move(bytes);
    tex->name = std::filesystem::path(path).stem().string();
    return tex;
}

void Texture2D::DecodeNow() const {
    // Emptying encoded_ first means decoding is tried only once, even if it fails.
    std::vector<uint8_t> bytes = std::move(encoded_);
    encoded_.clear();
    auto full = Decode(bytes.data(), bytes.size());
    // The size must match the header's, since w_ and h_ were already visible to callers.
    if (full && full->w_ == w_ && full->h_ == h_) {
        px_ = std::move(full->px_);
        return;
    }
    // The header promised a picture the data does not hold: it shows as transparent.
    Debug::LogWarning("the picture " + name + " cannot be decoded; it shows as transparent");
    px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // One read of the whole file: byte-wise stream iterators cost more than the decoding.
    in.seekg(0, std::ios::end);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    auto tex = Decode(bytes.data(), bytes.size());
    if (tex) tex->name = std::filesystem::path(path).stem().string();
    return tex;
}

bool Texture2D::SavePng(const std::string& path) const {
    if (!encoded_.empty()) DecodeNow();
    // The surface below reads w_ * h_ * 4 bytes straight from px_, so a shorter buffer is refused.
    if (w_ <= 0 || h_ <= 0 || px_.size() < static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4)
        return false;
    InitImageCodecs();
    // The surface only borrows the pixels; saving never writes to them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px_.data()), w_, h_, 32, w_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) Debug::LogWarning("cannot save the picture " + path + ": " + IMG_GetError());
    return rc == 0;
}

}  // namespace engine
