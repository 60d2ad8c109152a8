#pragma once
// A small world-space number drawn with bars, like a seven-segment display:
// the power shown on an atom. Digits and a minus sign; other characters
// leave a gap. Centred on its object, `height` world units tall before scale.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Renderer.h"

namespace rf {

class DigitLabel : public engine::Renderer {
public:
    float height = 0.2f;
    glm::vec4 color{0.08f, 0.06f, 0.12f, 1.0f};

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    // The decimal form of n, written without a temporary string.
    void SetNumber(int n);

    bool GetWorldBounds(engine::Rect& out) const override;
    void Draw(const engine::RenderContext& ctx) override;

private:
    // The local box of character i (left, bottom, width, height).
    glm::vec4 CharBox(size_t i) const;
    std::string text_;
    // The bounds as last worked out, and from what: the world placement's
    // number, the height and the number of characters.
    mutable uint64_t boundsAt_ = 0;  // 0 never is a change count
    mutable float boundsHeight_ = 0.0f;
    mutable size_t boundsChars_ = 0;
    mutable engine::Rect bounds_;
};

}  // namespace rf
