/*
 * Reads sprite sheets from JSON and plays their clips by swapping sprites on the SpriteRenderer of
 * the same object. Parse checks the sidecar and builds the clips; the animator then needs SetSheet
 * before Play, which builds the clip's sprites and shows the first. Update turns the time gathered
 * since Play into a frame index and changes the sprite when that index changes. Facing is kept
 * apart from the clip and applied again whenever a sprite is shown.
 */
#include "engine/render/SpriteSheetAnimator.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

float Number(const json& j, const char* what) {
    if (!j.is_number()) throw std::runtime_error(std::string(what) + " is not a number");
    return j.get<float>();
}

}  // namespace

const SpriteClip* SpriteSheet::Find(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(const std::string& text, std::shared_ptr<Texture2D> texture) {
    if (!texture) throw std::runtime_error("a sprite sheet needs its picture");
    // With exceptions turned off, malformed text comes back as a discarded value, caught on the
    // next line.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("the sidecar is not a JSON object");
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture = texture;
    if (j.contains("pixelsPerUnit")) {
        sheet->pixelsPerUnit = Number(j["pixelsPerUnit"], "pixelsPerUnit");
        if (sheet->pixelsPerUnit <= 0) throw std::runtime_error("pixelsPerUnit must be above 0");
    }
    if (j.contains("pivot")) {
        const json& p = j["pivot"];
        if (!p.is_array() || p.size() != 2) throw std::runtime_error("the pivot is not a pair of numbers");
        sheet->pivot = {Number(p[0], "the pivot's x"), Number(p[1], "the pivot's y")};
    }
    // Anything other than "left" counts as facing right.
    if (j.contains("facing")) sheet->facesLeft = j["facing"] == "left";
    if (!j.contains("clips") || !j["clips"].is_array() || j["clips"].empty())
        throw std::runtime_error("the sidecar has no clips");
    for (const json& c : j["clips"]) {
        SpriteClip clip;
        if (!c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty())
            throw std::runtime_error("a clip has no name");
        clip.name = c["name"].get<std::string>();
        // Looks among the clips added so far, which is enough to catch the second of a pair.
        if (sheet->Find(clip.name)) throw std::runtime_error("the clip " + clip.name + " is there twice");
        if (c.contains("fps")) clip.fps = Number(c["fps"], "a frame rate");
        if (!(clip.fps > 0))
            throw std::runtime_error("the clip " + clip.name + " has a frame rate of 0 or less");
        // A value that is not a boolean switches looping off; a missing one keeps the default, on.
        if (c.contains("loop")) clip.loop = c["loop"].is_boolean() && c["loop"].get<bool>();
        if (!c.contains("frames") || !c["frames"].is_array() || c["frames"].empty())
            throw std::runtime_error("the clip " + clip.name + " has no frames");
        for (const json& f : c["frames"]) {
            if (!f.is_array() || f.size() != 4)
                throw std::runtime_error("a frame of " + clip.name + " is not [x, y, width, height]");
            Rect r(Number(f[0], "x"), Number(f[1], "y"), Number(f[2], "width"), Number(f[3], "height"));
            // Edges may touch the border: in a picture 64 wide, x 32 with width 32 passes and x 33
            // does not.
            if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.xMax() > texture->width() ||
                r.yMax() > texture->height())
                throw std::runtime_error("a frame of " + clip.name + " lies outside the picture");
            clip.frames.push_back(r);
        }
        sheet->clips.push_back(std::move(clip));
    }
    // Set last, because the texture is the caller's object: a sidecar rejected above leaves its
    // filter as it was.
    if (j.value("filter", std::string()) == "point") texture->filterMode = Texture2D::FilterMode::Point;
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const std::string& path) {
    auto texture = Resources::LoadTexture(path);
    auto text = Resources::LoadText(path);
    if (!texture || !text) {
        Debug::LogWarning("SpriteSheet: no picture or sidecar at " + path);
        return nullptr;
    }
    // Also catches the JSON library's own exceptions, such as a "filter" that is not a string.
    try {
        return Parse(text->text, texture);
    } catch (const std::exception& e) {
        Debug::LogWarning("SpriteSheet " + path + ": " + e.what());
        return nullptr;
    }
}

void SpriteSheetAnimator::SetSheet(std::shared_ptr<SpriteSheet> sheet) {
    sheet_ = std::move(sheet);
    // The clip pointer leads into the old sheet's clip list, which may have just been freed with
    // it.
    clip_ = nullptr;
    frames_.clear();
    playing_ = false;
    time_ = 0;
    frame_ = 0;
    // The new sheet's figures may look the other way, so the mirroring is worked out again.
    SetFacingRight(facingRight_);
}

bool SpriteSheetAnimator::Play(const std::string& name, bool restart) {
    const SpriteClip* clip = sheet_ ? sheet_->Find(name) : nullptr;
    if (!clip) {
        Debug::LogWarning("SpriteSheetAnimator on " + gameObject()->name() + ": no clip " + name);
        return false;
    }
    // A clip that was stopped or has run out is not playing, so asking for it starts it over even
    // without restart.
    if (clip == clip_ && playing_ && !restart) return true;
    // Restarting the same clip reuses the sprites already made.
    if (clip != clip_) {
        frames_.clear();
        for (const Rect& r : clip->frames)
            frames_.push_back(Sprite::Create(sheet_->texture, r, sheet_->pivot, sheet_->pixelsPerUnit));
    }
    clip_ = clip;
    time_ = 0;
    frame_ = 0;
    playing_ = true;
    // Shown here because Update acts on a change of index, and frame 0 is already the current one.
    Show();
    return true;
}

void SpriteSheetAnimator::Stop() {
    playing_ = false;
}

void SpriteSheetAnimator::SetFacingRight(bool right) {
    facingRight_ = right;
    // Mirrored when the wanted side differs from the drawn one: right with a left-facing sheet
    // gives true, as does left with a right-facing one; without a sheet the picture counts as
    // facing right.
    if (auto* r = Target()) r->flipX = right == (sheet_ && sheet_->facesLeft);
}

const std::string& SpriteSheetAnimator::currentClip() const {
    // A reference is returned, so the fallback has to outlive the call.
    static const std::string kNone;
    return clip_ ? clip_->name : kNone;
}

void SpriteSheetAnimator::Update() {
    if (!playing_ || paused || !clip_ || speed <= 0) return;
    double dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0) return;
    time_ += dt * speed;
    // A hair of slack so that summed frame times land on the frame they add up to.
    int64_t step = static_cast<int64_t>(std::floor(time_ * clip_->fps + 1e-6));
    int n = static_cast<int>(clip_->frames.size());
    int next;
    if (clip_->loop) {
        // Time is not wrapped, the step is: 4 frames at 10 a second after 0.65 s give step 6, so
        // frame 2.
        next = static_cast<int>(step % n);
    } else if (step >= n) {
        // Reached after the last frame has had its full time: 4 such frames end at 0.4 s, not at
        // 0.3 s when the last one appears.
        next = n - 1;
        playing_ = false;
    } else {
        next = static_cast<int>(step);
    }
    if (next != frame_) {
        frame_ = next;
        Show();
    }
}

// Looked up at each use and not stored, so a renderer added or replaced later is picked up at the
// next frame shown.
SpriteRenderer* SpriteSheetAnimator::Target() {
    return gameObject() ? gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

void SpriteSheetAnimator::Show() {
    auto* r = Target();
    if (!r || frames_.empty()) return;
    r->sprite = frames_[static_cast<size_t>(frame_)];
    r->flipX = facingRight_ == (sheet_ && sheet_->facesLeft);
}

}  // namespace engine
