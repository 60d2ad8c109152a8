#pragma once
// Plays named clips of a sprite sheet on its object's SpriteRenderer: the
// pixel figures' walk cycles and the like. A sheet is a picture plus a JSON
// sidecar under the same resource path ("T/Pixel/boss.png" and
// "T/Pixel/boss.json"):
//   {"frameWidth": 32, "frameHeight": 32, "pixelsPerUnit": 25, "pivot": [0.5, 0.03],
//    "filter": "point", "facing": "left",
//    "clips": [{"name": "walk", "fps": 10, "loop": true, "frames": [[0, 32, 32, 32], ...]}, ...]}
// Frame rectangles are pixels from the picture's top left. Only "clips" is
// required; the pivot defaults to the centre, the facing to "right".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteRenderer;

struct SpriteClip {
    std::string name;
    std::vector<Rect> frames;
    float fps = 8.0f;
    bool loop = true;
    // Seconds one pass through the clip takes.
    float length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0.0f; }
};

struct SpriteSheet {
    std::shared_ptr<Texture2D> texture;
    std::vector<SpriteClip> clips;
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    bool facesLeft = false;  // which way the figures in the picture look

    // The clip of that name, or null.
    const SpriteClip* Find(const std::string& name) const;

    // Reads a sidecar for the given picture. Throws std::runtime_error saying
    // what is wrong: no clips, a clip without a name or frames, a repeated
    // name, a frame rate of 0 or less, a frame outside the picture.
    static std::shared_ptr<SpriteSheet> Parse(const std::string& json, std::shared_ptr<Texture2D> texture);
    // The picture and sidecar at a resource path; null, with a logged warning,
    // when either is missing or the sidecar is broken.
    static std::shared_ptr<SpriteSheet> Load(const std::string& path);
};

class SpriteSheetAnimator : public Component {
public:
    // Multiplies the clips' frame rates; 0 (or less) holds the current frame.
    float speed = 1.0f;
    // Plays on while the game is paused (time scale 0), on real frame time.
    bool useUnscaledTime = false;
    bool paused = false;

    // Sets the sheet; the clip playing stops and the renderer keeps its picture
    // until the next Play.
    void SetSheet(std::shared_ptr<SpriteSheet> sheet);
    const std::shared_ptr<SpriteSheet>& sheet() const { return sheet_; }

    // Starts the clip from its first frame. Asking for the clip that is
    // already playing lets it go on, unless restart. An unknown clip (or no
    // sheet) logs a warning, answers false and leaves what plays alone.
    bool Play(const std::string& clip, bool restart = false);
    // Stops on the frame shown.
    void Stop();

    // Turns the figure to look right (true) or left, mirroring the renderer
    // whenever the picture looks the other way. The animator owns the
    // renderer's flipX from then on.
    void SetFacingRight(bool right);
    bool facingRight() const { return facingRight_; }

    const std::string& currentClip() const;
    int frame() const { return frame_; }
    // False before the first Play, after Stop, and once a clip that does not loop has shown its last frame.
    bool isPlaying() const { return playing_; }

    void Update() override;

private:
    SpriteRenderer* Target();
    void Show();
    std::shared_ptr<SpriteSheet> sheet_;
    const SpriteClip* clip_ = nullptr;
    std::vector<std::shared_ptr<Sprite>> frames_;  // the current clip's frames, made once per Play
    double time_ = 0;
    int frame_ = 0;
    bool playing_ = false;
    bool facingRight_ = true;
};

}  // namespace engine
