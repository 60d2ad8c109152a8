#pragma once
// The pixel-character rig of the welcome scene: one little figure on the
// canvas, played from its sprite sheet (T/Pixel/<name>: idle, walk, run,
// walk_front, walk_back). The sheet's frames are drawn by the figure's Image;
// turning the figure round is a half turn of its object about the vertical
// axis, which mirrors the picture on the canvas.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SpriteSheetAnimator;
}  // namespace engine

namespace rf {

class PixelCharacter : public engine::Component {
public:
    // The sheet's resource path, e.g. "T/Pixel/boss".
    std::string sheetPath;

    // The rig's set-up: gives the object its animator, loads the sheet and
    // stands the figure idle. Safe to repeat.
    void Initialize();
    // The walking animation; variant 0 walks, any other hurries (the run clip).
    void Walk(int variant);
    void Idle();

    // The clip a walking variant plays.
    static const char* WalkClip(int variant);

    engine::SpriteSheetAnimator* animator() const;
    bool initialized() const { return initialized_; }

    // Puts the animator's current frame on the Image.
    void LateUpdate() override;

private:
    bool initialized_ = false;
};

}  // namespace rf
