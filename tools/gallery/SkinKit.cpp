/*
 * Thin wrappers that forward to the game's screen kit with the object name filled in, and the
 * builder of the canvas every gallery page starts from.
 */
#include "SkinKit.h"

#include "engine/ui/Canvas.h"

namespace gallery {

engine::Image* SkinImage(engine::GameObject* parent, const std::string& skin, const Place& p) {
    // The skin name goes in twice, once as the object's name and once as the skin to look up.
    return rf::kit::SkinImage(parent, skin, skin, p);
}

engine::RichText* Label(engine::GameObject* parent, const std::string& text, int size, glm::vec4 color,
                        const Place& p, engine::TextAnchor align) {
    return rf::kit::Label(parent, "Label", text, size, color, p, align);
}

engine::GameObject* NewPage(const std::string& title, const std::string& subtitle) {
    auto* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    // The ground is added first so that everything later is drawn over it.
    Plain(root, "Ground", Fill(), Hex(0x1c1524));
    Label(root, title, 64, Hex(0xffe6a8), FromTop({540, 90}, {1000, 90}));
    Label(root, subtitle, 36, Hex(0xb9a9c9), FromTop({540, 165}, {1000, 50}));
    return root;
}

}  // namespace gallery
