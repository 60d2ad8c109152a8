#pragma once
// The interface skin and the small builders every screen shares: one palette,
// skin pictures sliced by their border files, placed rectangles, labels,
// buttons and pictures. Screens are laid out on the 1080 x 1920 reference
// canvas; a Place measured from the parent's top left corner (y down) reads
// like the layout sketches.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace rf::kit {

// A colour from 0xRRGGBB.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);

// The palette: a dusky forge at night, warm gold for what matters.
namespace color {
inline const glm::vec4 Ground = {0.110f, 0.082f, 0.141f, 1.0f};   // 0x1c1524 screen ground
inline const glm::vec4 Shade = {0.0f, 0.0f, 0.0f, 0.62f};          // dims what is behind a dialog
inline const glm::vec4 Text = {0.957f, 0.925f, 1.0f, 1.0f};        // 0xf4ecff body text
inline const glm::vec4 Muted = {0.725f, 0.663f, 0.788f, 1.0f};     // 0xb9a9c9 secondary text
inline const glm::vec4 Gold = {1.0f, 0.835f, 0.290f, 1.0f};        // 0xffd54a gold, headings
inline const glm::vec4 Title = {1.0f, 0.902f, 0.659f, 1.0f};       // 0xffe6a8 screen titles
inline const glm::vec4 Dark = {0.290f, 0.149f, 0.0f, 1.0f};        // 0x4a2600 text on gold buttons
inline const glm::vec4 Plain = {0.980f, 0.965f, 0.886f, 1.0f};     // plain light
inline const glm::vec4 Seal = {0.451f, 0.812f, 1.0f, 1.0f};        // seal light
inline const glm::vec4 Slayer = {1.0f, 0.431f, 0.376f, 1.0f};      // slayer light
}  // namespace color

// Font sizes on the reference canvas (half of it at 540 x 960 stays readable).
namespace font {
inline constexpr int Title = 64;
inline constexpr int Heading = 48;
inline constexpr int Body = 40;
inline constexpr int Small = 34;
inline constexpr int Button = 44;
}  // namespace font

// Where a rectangle sits in its parent (canvas units).
struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100, 100};
    glm::vec2 pos{0, 0};
};
// A box of that size whose centre is `centre` from the parent's top left corner (y down).
Place FromTop(glm::vec2 centre, glm::vec2 size);
// A box of that size whose centre is `centre` from the parent's bottom left corner (y up).
Place FromBottom(glm::vec2 centre, glm::vec2 size);
// Fills the parent, less `inset` on every side.
Place Fill(float inset = 0);
// Centred in the parent, offset by `offset` (y up).
Place Centre(glm::vec2 size, glm::vec2 offset = {0, 0});

// The picture UI/Skin/<name>, its border read from UI/Skin/<name>.border
// ("left top right bottom"); null (with a warning) when the picture is missing.
// Pictures are loaded once and shared.
std::shared_ptr<engine::Sprite> SkinSprite(const std::string& name);
// A whole picture from the resources (T/Ring/..., T/Hero/...), or null; the
// same sprite again while one of it is still held (callers never change it).
std::shared_ptr<engine::Sprite> PictureSprite(const std::string& resPath);

// An empty UI object with a rect transform.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, const Place& p);
// A skin picture, sliced when it has a border; it does not take the pointer.
engine::Image* SkinImage(engine::GameObject* parent, const std::string& name, const std::string& skin,
                         const Place& p);
// A flat coloured rectangle; it does not take the pointer.
engine::Image* Plain(engine::GameObject* parent, const std::string& name, const Place& p, glm::vec4 color);
// A picture from the resources, kept to its aspect; it does not take the pointer.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& resPath,
                       const Place& p);
// Labels: the rich-text kind (colour tags) and the plain kind.
engine::RichText* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                        glm::vec4 color, const Place& p,
                        engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Text* PlainLabel(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                         glm::vec4 color, const Place& p,
                         engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// Button looks of the skin.
enum class ButtonKind { Primary, Secondary, Danger, Gold, Round, Close };
// A skin button showing its four states by picture, with a centred caption
// (none when caption is empty; the caption label is named "Label").
engine::Button* SkinButton(engine::GameObject* parent, const std::string& name, ButtonKind kind,
                           const std::string& caption, const Place& p);
// The caption label of a button made by SkinButton, or null.
engine::RichText* ButtonLabel(engine::Button* b);

// A full-screen screen object: stretched over its parent, hidden or shown.
engine::GameObject* ScreenRoot(engine::GameObject* canvas, const std::string& name);
// A dialog: a full-screen shade that swallows taps and a window panel of the
// given size in the middle; returns the panel.
engine::GameObject* DialogWindow(engine::GameObject* screen, glm::vec2 size, glm::vec2 offset = {0, 0});

}  // namespace rf::kit
