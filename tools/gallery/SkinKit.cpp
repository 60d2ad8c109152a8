#include "SkinKit.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gallery {

std::shared_ptr<engine::Sprite> SkinSprite(const std::string& name) {
    auto tex = engine::Resources::LoadTexture("UI/Skin/" + name);
    if (!tex) {
        engine::Debug::LogWarning("gallery: no skin picture " + name);
        return nullptr;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    if (auto file = engine::Resources::Locate("UI/Skin/" + name, {".border"})) {
        std::ifstream in(*file);
        in >> left >> top >> right >> bottom;
    }
    // The sprite keeps its border as left, bottom, right, top.
    auto s = engine::Sprite::Create(
        tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
        {0.5f, 0.5f}, 100.0f,
        glm::vec4(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                  static_cast<float>(top)));
    if (s) s->name = name;
    return s;
}

Place FromTop(glm::vec2 centre, glm::vec2 size) {
    return {{0, 1}, {0, 1}, {0.5f, 0.5f}, size, {centre.x, -centre.y}};
}

Place Fill() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

engine::GameObject* Node(engine::GameObject* parent, const std::string& name, const Place& p) {
    auto* go = engine::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<engine::RectTransform>();
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.pos);
    return go;
}

engine::Image* SkinImage(engine::GameObject* parent, const std::string& skin, const Place& p) {
    auto* img = Node(parent, skin, p)->AddComponent<engine::Image>();
    auto s = SkinSprite(skin);
    img->SetSprite(s);
    if (s && s->border != glm::vec4(0.0f)) img->type = engine::Image::Type::Sliced;
    img->raycastTarget = false;
    return img;
}

engine::Image* Plain(engine::GameObject* parent, const std::string& name, const Place& p, glm::vec4 color) {
    auto* img = Node(parent, name, p)->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = false;
    return img;
}

engine::RichText* Label(engine::GameObject* parent, const std::string& text, int size, glm::vec4 color,
                        const Place& p, engine::TextAnchor align) {
    auto* t = Node(parent, "Label", p)->AddComponent<engine::RichText>();
    t->SetText(text);
    t->SetFontSize(size);
    t->color = color;
    t->SetAlignment(align);
    t->raycastTarget = false;
    return t;
}

glm::vec4 Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

engine::GameObject* NewPage(const std::string& title, const std::string& subtitle) {
    auto* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    Plain(root, "Ground", Fill(), Hex(0x1c1524));
    Label(root, title, 64, Hex(0xffe6a8), FromTop({540, 90}, {1000, 90}));
    Label(root, subtitle, 36, Hex(0xb9a9c9), FromTop({540, 165}, {1000, 50}));
    return root;
}

}  // namespace gallery
