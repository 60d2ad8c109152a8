/*
 * Builds interface objects in layers: a Place describes a rectangle, Node makes an object from it,
 * and the image and label builders add their component to that object. Buttons and dialogs are put
 * together from these. Images and labels are created with raycastTarget off; only button faces and
 * the dialog shade turn it on again. Two static caches supply the sprites, one owning the skin
 * pictures and the other merely watching pictures that callers hold.
 */
#include "game/presentation/ScreenKit.h"

#include <fstream>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rf::kit {

// Each channel is one byte, red highest: 0xff8000 gives 1, about 0.502 and 0.
glm::vec4 Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// The position is stored with y up from the top left anchor, so the sketch's y is negated: a
// centre of (540, 100) is kept as (540, -100).
Place FromTop(glm::vec2 centre, glm::vec2 size) { return {{0, 1}, {0, 1}, {0.5f, 0.5f}, size, {centre.x, -centre.y}}; }

Place FromBottom(glm::vec2 centre, glm::vec2 size) { return {{0, 0}, {0, 0}, {0.5f, 0.5f}, size, centre}; }

// With the anchors stretched to the parent's corners, size is a difference from the parent's size:
// an inset of 8 gives -16, which is 8 off each side.
Place Fill(float inset) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * inset, -2 * inset}, {0, 0}}; }

Place Centre(glm::vec2 size, glm::vec2 offset) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, offset}; }

namespace {

std::shared_ptr<engine::Sprite> WholeSprite(const std::shared_ptr<engine::Texture2D>& tex, glm::vec4 border) {
    auto s = engine::Sprite::Create(
        tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
        {0.5f, 0.5f}, 100.0f, border);
    return s;
}

}  // namespace

// The static map owns its sprites, so they stay loaded until the program ends. A missing picture
// is not remembered: each later request looks for it, and warns, again.
std::shared_ptr<engine::Sprite> SkinSprite(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto tex = engine::Resources::LoadTexture("UI/Skin/" + name);
    if (!tex) {
        engine::Debug::LogWarning("no skin picture " + name);
        return nullptr;
    }
    // The widths stay 0 without a border file, and SkinImage then does not slice the picture. A
    // file reading "10 20 30 40" becomes the border (10, 40, 30, 20).
    int left = 0, top = 0, right = 0, bottom = 0;
    if (auto file = engine::Resources::Locate("UI/Skin/" + name, {".border"})) {
        std::ifstream in(*file);
        in >> left >> top >> right >> bottom;
    }
    // The sprite keeps its border as left, bottom, right, top.
    auto s = WholeSprite(tex, glm::vec4(static_cast<float>(left), static_cast<float>(bottom),
                                        static_cast<float>(right), static_cast<float>(top)));
    if (s) s->name = name;
    cache[name] = s;
    return s;
}

std::shared_ptr<engine::Sprite> PictureSprite(const std::string& resPath) {
    // The same picture asked for again (the run screen's ring at every catch)
    // is the sprite still shown, not a new one: nothing is loaded or made.
    static std::map<std::string, std::weak_ptr<engine::Sprite>, std::less<>> shown;
    auto it = shown.find(resPath);
    if (it != shown.end()) {
        // The map holds weak pointers, so lock() gives null once the last holder has let go, and
        // the picture is loaded anew.
        if (auto s = it->second.lock()) return s;
    }
    auto tex = engine::Resources::LoadTexture(resPath);
    if (!tex) return nullptr;
    auto s = WholeSprite(tex, glm::vec4(0.0f));
    if (s) {
        auto slash = resPath.find_last_of('/');
        s->name = slash == std::string::npos ? resPath : resPath.substr(slash + 1);
        // Here the iterator is either an expired entry, which is refilled, or end(), which needs a
        // new one.
        if (it != shown.end())
            it->second = s;
        else
            shown.emplace(resPath, s);
    }
    return s;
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

engine::Image* SkinImage(engine::GameObject* parent, const std::string& name, const std::string& skin,
                         const Place& p) {
    auto* img = Node(parent, name, p)->AddComponent<engine::Image>();
    auto s = SkinSprite(skin);
    img->SetSprite(s);
    // A missing skin still yields an image, with a null sprite, so the sprite is tested before its
    // border is read.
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

engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& resPath,
                       const Place& p) {
    auto* img = Node(parent, name, p)->AddComponent<engine::Image>();
    // An empty path skips the lookup and leaves the image without a sprite, for the caller to set
    // later.
    if (!resPath.empty()) img->SetSprite(PictureSprite(resPath));
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

namespace {

// T has to offer the setters used here; Label and PlainLabel choose the kind.
template <class T>
T* MakeLabel(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
             glm::vec4 color, const Place& p, engine::TextAnchor align) {
    auto* t = Node(parent, name, p)->AddComponent<T>();
    t->SetText(text);
    t->SetFontSize(size);
    t->color = color;
    t->SetAlignment(align);
    t->raycastTarget = false;
    return t;
}

const char* SkinOf(ButtonKind k) {
    switch (k) {
        case ButtonKind::Primary: return "Btn_Primary";
        case ButtonKind::Secondary: return "Btn_Secondary";
        case ButtonKind::Danger: return "Btn_Danger";
        case ButtonKind::Gold: return "Btn_Gold";
        case ButtonKind::Round: return "Btn_Round";
        case ButtonKind::Close: return "Btn_Close";
    }
    // Reached only by a value outside the named kinds, such as one made by a cast.
    return "Btn_Primary";
}

}  // namespace

engine::RichText* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                        glm::vec4 color, const Place& p, engine::TextAnchor align) {
    return MakeLabel<engine::RichText>(parent, name, text, size, color, p, align);
}

engine::Text* PlainLabel(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                         glm::vec4 color, const Place& p, engine::TextAnchor align) {
    return MakeLabel<engine::Text>(parent, name, text, size, color, p, align);
}

// The four state pictures are found by adding a suffix to the base name from SkinOf, so a new kind
// needs a case there and four pictures in the skin folder.
engine::Button* SkinButton(engine::GameObject* parent, const std::string& name, ButtonKind kind,
                           const std::string& caption, const Place& p) {
    std::string skin = SkinOf(kind);
    auto* img = SkinImage(parent, name, skin + "_Normal", p);
    // SkinImage turned this off, but a button's face has to take the pointer.
    img->raycastTarget = true;
    auto* btn = img->gameObject()->AddComponent<engine::Button>();
    btn->transition = engine::Selectable::Transition::SpriteSwap;
    btn->spriteState.highlightedSprite = SkinSprite(skin + "_Highlighted");
    btn->spriteState.pressedSprite = SkinSprite(skin + "_Pressed");
    btn->spriteState.disabledSprite = SkinSprite(skin + "_Disabled");
    if (!caption.empty()) {
        glm::vec4 tc = kind == ButtonKind::Gold ? color::Dark : color::Text;
        // ButtonLabel finds the caption by this name, so the two must change together.
        Label(img->gameObject(), "Label", caption, font::Button, tc, Fill(8));
    }
    return btn;
}

engine::RichText* ButtonLabel(engine::Button* b) {
    if (!b) return nullptr;
    // A button made with an empty caption has no such child, which gives null.
    engine::Transform* t = b->gameObject()->transform().Find("Label");
    return t ? t->gameObject()->GetComponent<engine::RichText>() : nullptr;
}

engine::GameObject* ScreenRoot(engine::GameObject* canvas, const std::string& name) {
    return Node(canvas, name, Fill());
}

engine::GameObject* DialogWindow(engine::GameObject* screen, glm::vec2 size, glm::vec2 offset) {
    // Shade and panel are siblings under the screen, so hiding the returned panel alone leaves the
    // shade swallowing taps; close a dialog through its screen.
    auto* shade = Plain(screen, "Shade", Fill(), color::Shade);
    shade->raycastTarget = true;  // taps behind an open dialog go nowhere
    auto* panel = SkinImage(screen, "Panel", "Panel_Window", Centre(size, offset));
    return panel->gameObject();
}

}  // namespace rf::kit
