#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Vertices of one image in target pixels; kept between frames so drawing
// allocates nothing once they have grown to size.
struct Mesh {
    std::vector<Vertex2D> v;
    std::vector<int> i;
    const UIDrawContext* ctx = nullptr;
    const glm::mat4* world = nullptr;
    glm::vec4 color{1.0f};
    Rect rect;          // the area the picture spans, own space
    Rect uv;            // its part of the texture (v from the top)
    bool snap = false;  // unturned: corners go to whole pixels

    // Neighbouring quads of a sliced picture meet on whole pixels, so the
    // software renderer leaves no seam between them.
    glm::vec2 Target(const glm::vec2& local) const {
        glm::vec2 p = ctx->ToTarget(*world, local);
        return snap ? glm::round(p) : p;
    }

    void Begin(const UIDrawContext& c, const glm::mat4& w, const glm::vec4& col, const Rect& r,
               const Rect& u) {
        v.clear();
        i.clear();
        ctx = &c;
        world = &w;
        color = col;
        rect = r;
        uv = u;
        snap = std::fabs(w[0][1]) < 1e-6f && std::fabs(w[1][0]) < 1e-6f;
    }
    // A point given 0..1 across the picture (y up), with its texture coordinate.
    int Point(float nx, float ny) {
        glm::vec2 local(rect.x + nx * rect.width, rect.y + ny * rect.height);
        glm::vec2 t(uv.x + nx * uv.width, uv.y + (1.0f - ny) * uv.height);
        v.push_back(Vertex2D{Target(local), color, t});
        return static_cast<int>(v.size()) - 1;
    }
    void Quad(float nx0, float ny0, float nx1, float ny1) {
        if (nx1 <= nx0 || ny1 <= ny0) return;
        int a = Point(nx0, ny1), b = Point(nx1, ny1), c = Point(nx1, ny0), d = Point(nx0, ny0);
        i.insert(i.end(), {a, b, c, a, c, d});
    }
    void Draw(const std::shared_ptr<Texture2D>& tex) {
        if (!i.empty()) ctx->gfx.DrawGeometry(tex, v, i);
    }
};

Mesh& Scratch() {
    static Mesh m;
    return m;
}

Rect KeepAspect(Rect r, glm::vec2 spriteSize, glm::vec2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float sr = spriteSize.x / spriteSize.y, rr = r.width / r.height;
    if (sr > rr) {
        float old = r.height;
        r.height = r.width / sr;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * sr;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

// The point where a ray from the centre of the unit square at angle a
// (radians, 0 to the right, counter-clockwise) leaves it.
glm::vec2 SquareEdge(float a) {
    float c = std::cos(a), s = std::sin(a);
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

void RadialFill(Mesh& m, float amount, int origin, bool clockwise) {
    constexpr float kPi = 3.14159265358979f;
    static const float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = amount * 2.0f * kPi;
    float dir = clockwise ? -1.0f : 1.0f;
    int centre = m.Point(0.5f, 0.5f);
    glm::vec2 p = SquareEdge(start);
    int prev = m.Point(p.x, p.y);
    // The corners passed on the way, in order, then the end of the sweep.
    float corners[4];
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        float ca = (0.25f + 0.5f * static_cast<float>(k)) * kPi;
        float rel = std::fmod(dir * (ca - start) + 4.0f * kPi, 2.0f * kPi);
        if (!(rel > 0 && rel < sweep)) continue;
        // Insertion into the few found so far keeps them in sweep order.
        int at = n++;
        while (at > 0 && corners[at - 1] > rel) {
            corners[at] = corners[at - 1];
            --at;
        }
        corners[at] = rel;
    }
    for (int k = 0; k <= n; ++k) {
        float rel = k < n ? corners[k] : sweep;
        glm::vec2 q = SquareEdge(start + dir * rel);
        int cur = m.Point(q.x, q.y);
        m.i.insert(m.i.end(), {centre, prev, cur});
        prev = cur;
    }
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    MarkLayoutDirtyIfLaidOut(gameObject());
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
    override_ = std::move(s);
}

glm::vec2 Image::NativeSize() const {
    const auto& sp = activeSprite();
    if (!sp) return {0, 0};
    float k = sp->pixelsPerUnit > 0 ? 100.0f / sp->pixelsPerUnit : 1.0f;
    return {sp->rect.width * k, sp->rect.height * k};
}

void Image::SetNativeSize() {
    if (!activeSprite()) return;
    RectTransform* rt = rectTransform();
    glm::vec2 s = NativeSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

float Image::preferredWidth() const {
    return NativeSize().x;
}

float Image::preferredHeight() const {
    return NativeSize().y;
}

void Image::DrawUI(const UIDrawContext& ctx) {
    glm::vec4 col = DrawColor(ctx);
    if (col.a <= 0.0f) return;
    RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const auto& sp = activeSprite();
    std::shared_ptr<Texture2D> tex = sp ? sp->texture : nullptr;
    Rect uv = sp ? sp->uvRect() : Rect(0, 0, 1, 1);
    if (preserveAspect && sp && type != Type::Sliced) r = KeepAspect(r, NativeSize(), rt->pivot());
    const glm::mat4& world = transform().localToWorldMatrix();
    Mesh& m = Scratch();
    m.Begin(ctx, world, col, r, uv);

    if (type == Type::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        switch (fillMethod) {
            case FillMethod::Horizontal:
                if (fillOrigin == Right)
                    m.Quad(1.0f - f, 0, 1, 1);
                else
                    m.Quad(0, 0, f, 1);
                break;
            case FillMethod::Vertical:
                if (fillOrigin == Top)
                    m.Quad(0, 1.0f - f, 1, 1);
                else
                    m.Quad(0, 0, 1, f);
                break;
            case FillMethod::Radial360:
                if (f >= 1.0f)
                    m.Quad(0, 0, 1, 1);
                else
                    RadialFill(m, f, fillOrigin, fillClockwise);
                break;
        }
        m.Draw(tex);
        return;
    }

    bool sliced = type == Type::Sliced && sp && tex && sp->border != glm::vec4(0.0f);
    if (!sliced) {
        m.Quad(0, 0, 1, 1);
        m.Draw(tex);
        return;
    }
    // The border (left, bottom, right, top) in canvas units, thinned when
    // the rectangle is too small for it.
    float k = (sp->pixelsPerUnit > 0 ? 100.0f / sp->pixelsPerUnit : 1.0f) /
              std::max(pixelsPerUnitMultiplier, 0.0001f);
    glm::vec4 b = sp->border * k;
    if (b.x + b.z > r.width) {
        float s = r.width / (b.x + b.z);
        b.x *= s;
        b.z *= s;
    }
    if (b.y + b.w > r.height) {
        float s = r.height / (b.y + b.w);
        b.y *= s;
        b.w *= s;
    }
    // Cut lines across the picture (0..1) and where they fall in the sprite.
    float xs[4] = {0, b.x / r.width, 1.0f - b.z / r.width, 1};
    float ys[4] = {0, b.y / r.height, 1.0f - b.w / r.height, 1};
    float tw = sp->rect.width, th = sp->rect.height;
    float us[4] = {0, tw > 0 ? sp->border.x / tw : 0, tw > 0 ? 1.0f - sp->border.z / tw : 1, 1};
    float vs[4] = {0, th > 0 ? sp->border.y / th : 0, th > 0 ? 1.0f - sp->border.w / th : 1, 1};
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter) continue;
            if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
            // Place by the picture's cut, sample by the sprite's cut.
            auto point = [&](int cx, int cy) {
                glm::vec2 local(r.x + xs[cx] * r.width, r.y + ys[cy] * r.height);
                glm::vec2 t(uv.x + us[cx] * uv.width, uv.y + (1.0f - vs[cy]) * uv.height);
                m.v.push_back(Vertex2D{m.Target(local), col, t});
                return static_cast<int>(m.v.size()) - 1;
            };
            int a = point(xi, yi + 1), bb = point(xi + 1, yi + 1), c = point(xi + 1, yi), d = point(xi, yi);
            m.i.insert(m.i.end(), {a, bb, c, a, c, d});
        }
    }
    m.Draw(tex);
}

}  // namespace engine
