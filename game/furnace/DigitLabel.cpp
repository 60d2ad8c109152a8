/*
 * Shows a whole number as seven-segment digits built from plain quads and centred on the object.
 * SetNumber turns the value into text, and CharBox places each character in local space. Draw and
 * GetWorldBounds both take their boxes from CharBox, so the bounds follow what is drawn.
 */
#include "game/furnace/DigitLabel.h"

#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/DefaultTextures.h"
#include "engine/render/Renderer2D.h"

namespace rf {

namespace {

// Segments a..g as bits 0..6: top, upper right, lower right, bottom, lower
// left, upper left, middle.
constexpr uint8_t kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr uint8_t kMinus = 0x40;

constexpr float kAspect = 0.55f;  // character width / height
constexpr float kGap = 0.25f;     // space between characters, in widths
constexpr float kStroke = 0.16f;  // bar thickness, in heights

uint8_t SegmentsOf(char c) {
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c == '-') return kMinus;
    return 0;
}

}  // namespace

void DigitLabel::SetNumber(int n) {
    // Ten digits and a sign are the most a 32-bit int needs, so 12 places are enough.
    char buf[12];
    int len = 0;
    // Negating as unsigned also works for the lowest int, whose positive value does not fit an
    // int.
    unsigned u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    // Digits come out lowest first, so -37 is stored as 7, 3, - and then copied in reverse; the do
    // loop gives 0 its one digit.
    do {
        buf[len++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0) buf[len++] = '-';
    text_.resize(static_cast<size_t>(len));
    for (int i = 0; i < len; ++i) text_[static_cast<size_t>(i)] = buf[len - 1 - i];
}

// Answers the left edge, bottom edge, width and height. At height 1 a character is 0.55 wide and
// the step is 0.6875; two characters span 1.2375, since the last gap is taken off, so they start
// at -0.61875 and 0.06875.
glm::vec4 DigitLabel::CharBox(size_t i) const {
    float w = height * kAspect;
    float step = w * (1.0f + kGap);
    float total = text_.empty() ? 0.0f : step * static_cast<float>(text_.size()) - w * kGap;
    return {-total * 0.5f + step * static_cast<float>(i), -height * 0.5f, w, height};
}

bool DigitLabel::GetWorldBounds(engine::Rect& out) const {
    if (text_.empty()) return false;
    const engine::Transform& tr = transform();
    const uint64_t at = tr.changeCount();
    // The digits themselves are not part of the check: all characters are equally wide, so going
    // from 7 to 8 keeps the bounds, while going from 9 to 10 changes the count and recomputes
    // them.
    if (at == boundsAt_ && std::memcmp(&height, &boundsHeight_, sizeof height) == 0 && text_.size() == boundsChars_) {
        out = bounds_;
        return true;
    }
    glm::vec4 first = CharBox(0), last = CharBox(text_.size() - 1);
    const glm::mat4& m = tr.localToWorldMatrix();
    bool any = false;
    const glm::vec2 corners[4] = {{first.x, first.y},
                                  {last.x + last.z, first.y},
                                  {first.x, first.y + first.w},
                                  {last.x + last.z, first.y + first.w}};
    // All four corners are needed, because under a rotation two opposite ones would not enclose
    // the label.
    for (auto& c : corners) engine::Encapsulate(out, any, glm::vec2(m * glm::vec4(c, 0.0f, 1.0f)));
    bounds_ = out;
    boundsAt_ = at;
    boundsHeight_ = height;
    boundsChars_ = text_.size();
    return any;
}

void DigitLabel::Draw(const engine::RenderContext& ctx) {
    if (text_.empty() || color.a <= 0.0f) return;
    const glm::mat4& m = transform().localToWorldMatrix();
    const auto& tex = engine::DefaultTextures::White();
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto bar = [&](float x0, float y0, float x1, float y1) {
        const glm::vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        glm::vec2 px[4];
        for (int k = 0; k < 4; ++k) px[k] = ctx.ToPixel(glm::vec3(m * glm::vec4(local[k], 0.0f, 1.0f)));
        ctx.gfx.DrawQuad(tex, px, uvs, color);
    };
    float s = height * kStroke;
    for (size_t i = 0; i < text_.size(); ++i) {
        uint8_t seg = SegmentsOf(text_[i]);
        if (!seg) continue;
        glm::vec4 b = CharBox(i);
        float x0 = b.x, x1 = b.x + b.z, y0 = b.y, y1 = b.y + b.w, ym = b.y + b.w * 0.5f;
        if (seg & 0x01) bar(x0, y1 - s, x1, y1);                    // top
        if (seg & 0x02) bar(x1 - s, ym, x1, y1);                    // upper right
        if (seg & 0x04) bar(x1 - s, y0, x1, ym);                    // lower right
        if (seg & 0x08) bar(x0, y0, x1, y0 + s);                    // bottom
        if (seg & 0x10) bar(x0, y0, x0 + s, ym);                    // lower left
        if (seg & 0x20) bar(x0, ym, x0 + s, y1);                    // upper left
        // This bar straddles the centre line by half a stroke each way.
        if (seg & 0x40) bar(x0, ym - s * 0.5f, x1, ym + s * 0.5f);  // middle
    }
}

}  // namespace rf
