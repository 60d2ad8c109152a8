#pragma once
// The banner itself: slides in from the left, rests, slides out to the
// right, about two seconds in all. A text that arrives while it plays is
// dropped (the furnace repeats its last-seconds warning every frame).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextGraphic;
}  // namespace engine

namespace rf {

class UIItem_BigTipes : public engine::Component {
public:
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float RestSeconds = 1.0f;

    engine::TextGraphic* txtTitle = nullptr;
    bool isPlaying = false;

    void PlayAinm(const std::string& dataStr);

    // The screen's width in the banner's own units (canvas units on a canvas).
    float ScreenWidth() const;
};

}  // namespace rf
