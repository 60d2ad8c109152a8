#pragma once
// The gallery's builders: the game's screen kit (skin pictures, placed
// rectangles, labels), in the short forms the pages use, and the page itself.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "game/presentation/ScreenKit.h"

namespace gallery {

using rf::kit::Fill;
using rf::kit::FromTop;
using rf::kit::Hex;
using rf::kit::Node;
using rf::kit::Place;
using rf::kit::Plain;
using rf::kit::SkinSprite;

// A skin picture named after the skin, sliced when it has a border.
engine::Image* SkinImage(engine::GameObject* parent, const std::string& skin, const Place& p);
// A rich-text label named "Label".
engine::RichText* Label(engine::GameObject* parent, const std::string& text, int size, glm::vec4 color,
                        const Place& p, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// A page: the canvas with its dark ground and the page heading.
engine::GameObject* NewPage(const std::string& title, const std::string& subtitle);

}  // namespace gallery
