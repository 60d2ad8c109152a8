#pragma once
// The interface skin and the small builders the gallery pages share: skin
// pictures sliced by their border files, placed rectangles, labels.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace gallery {

// The picture UI/Skin/<name>, its border read from UI/Skin/<name>.border
// ("left top right bottom"); null when the picture is missing.
std::shared_ptr<engine::Sprite> SkinSprite(const std::string& name);

// Where a rectangle sits in its parent (canvas units of the 1080 x 1920 reference).
struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100, 100};
    glm::vec2 pos{0, 0};
};
// A box of that size whose centre is `centre` from the parent's top left corner (y down).
Place FromTop(glm::vec2 centre, glm::vec2 size);
// Fills the parent.
Place Fill();

engine::GameObject* Node(engine::GameObject* parent, const std::string& name, const Place& p);
// A skin picture, sliced when it has a border.
engine::Image* SkinImage(engine::GameObject* parent, const std::string& skin, const Place& p);
engine::Image* Plain(engine::GameObject* parent, const std::string& name, const Place& p, glm::vec4 color);
engine::RichText* Label(engine::GameObject* parent, const std::string& text, int size, glm::vec4 color,
                        const Place& p, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// A colour from 0xRRGGBB.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);

// A page: the canvas with its dark ground and the page heading.
engine::GameObject* NewPage(const std::string& title, const std::string& subtitle);

}  // namespace gallery
