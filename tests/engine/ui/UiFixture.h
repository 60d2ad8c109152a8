#pragma once
// A headless engine with an empty scene on a 540 x 960 screen (the canvas
// scale is then 0.5), helpers to build UI trees and to read captured pixels
// by screen point (origin at the bottom left, as the pointer uses).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
inline bool Near(const Rgb& a, const Rgb& b, int tol = 4) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
const Rgb kBlack{0, 0, 0};

// Where a rectangle sits in its parent.
struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100, 100};
    glm::vec2 pos{0, 0};
};

// A box in the parent's rectangle, from its bottom left corner (canvas units).
inline Place Area(float x, float y, float w, float h) {
    return {{0, 0}, {0, 0}, {0, 0}, {w, h}, {x, y}};
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::EngineOptions o;
        o.headless = true;
        eng_ = std::make_unique<engine::Engine>(o);
        eng_->LoadScene([] { return std::make_unique<engine::Scene>("ui-test"); });
    }
    void TearDown() override {
        eng_.reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
    }

public:
    engine::Scene& scene() { return *eng_->scene(); }
    engine::RenderSystem& rs() { return engine::RenderSystem::For(scene()); }
    void Frames(int n = 1) { eng_->RunFrames(n); }

    engine::Canvas* NewCanvas(int order = 0, const std::string& name = "Canvas") {
        auto* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetSortingOrder(order);
        return c;
    }
    engine::GameObject* Node(const std::string& name, engine::GameObject* parent, const Place& p) {
        auto* go = engine::CreateUIObject(name, parent);
        auto* rt = go->GetComponent<engine::RectTransform>();
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(p.size);
        rt->SetAnchoredPosition(p.pos);
        return go;
    }
    engine::Image* Box(const std::string& name, engine::GameObject* parent, const Place& p,
                       const glm::vec4& color) {
        auto* img = Node(name, parent, p)->AddComponent<engine::Image>();
        img->color = color;
        return img;
    }
    engine::Image* Box(const std::string& name, engine::Canvas* parent, const Place& p,
                       const glm::vec4& color) {
        return Box(name, parent->gameObject(), p, color);
    }

    std::shared_ptr<engine::Texture2D> Capture() { return rs().Capture(); }

    // The captured pixel at a screen point (y up from the bottom).
    static Rgb At(const engine::Texture2D& img, float x, float y) {
        int px = static_cast<int>(std::floor(x));
        int py = static_cast<int>(std::floor(static_cast<float>(img.height()) - y));
        if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) return {-1, -1, -1};
        size_t i = (static_cast<size_t>(py) * static_cast<size_t>(img.width()) + static_cast<size_t>(px)) * 4;
        return {img.pixels()[i], img.pixels()[i + 1], img.pixels()[i + 2]};
    }
    // The screen point of a point of a rectangle's own space.
    static glm::vec2 ScreenOf(engine::GameObject* go, glm::vec2 local) {
        return glm::vec2(go->transform().TransformPoint({local.x, local.y, 0}));
    }
    // The screen point at a fraction (0..1 from the bottom left) of a rectangle.
    static glm::vec2 ScreenAt(engine::GameObject* go, float fx, float fy) {
        engine::Rect r = go->GetComponent<engine::RectTransform>()->rect();
        return ScreenOf(go, {r.x + fx * r.width, r.y + fy * r.height});
    }

    void Press(glm::vec2 p) {
        engine::Input::InjectMouseDown(p.x, p.y);
        Frames(1);
    }
    void Release(glm::vec2 p) {
        engine::Input::InjectMouseUp(p.x, p.y);
        Frames(1);
    }
    void MoveTo(glm::vec2 p) {
        engine::Input::InjectMouseMove(p.x, p.y);
        Frames(1);
    }
    void Click(glm::vec2 p) {
        MoveTo(p);
        Press(p);
        Release(p);
    }

private:
    std::unique_ptr<engine::Engine> eng_;
};

}  // namespace uitest
