/*
 * Builds one display-only light bar and hands back its parts. BuildAtomBar lays a caption and a
 * track under a new root, puts a slider on the track, and picks the fill skin and caption colour
 * from the kind of light. The caption starts blank and the amounts at zero, for the caller to fill
 * in through the returned struct.
 */
#include "game/scene/screens/AtomBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace rf {

namespace {

// Must list the same kinds as KindColor, or a bar's fill and caption would disagree; other kinds
// fall back to plain in both.
const char* FillSkin(AtomPowerType t) {
    switch (t) {
        case AtomPowerType::FengMo:
            return "Bar_Fill_Seal";
        case AtomPowerType::TuLong:
            return "Bar_Fill_Slayer";
        default:
            return "Bar_Fill_Plain";
    }
}

glm::vec4 KindColor(AtomPowerType t) {
    switch (t) {
        case AtomPowerType::FengMo:
            return kit::color::Seal;
        case AtomPowerType::TuLong:
            return kit::color::Slayer;
        default:
            return kit::color::Plain;
    }
}

}  // namespace

AtomType2Slider BuildAtomBar(engine::GameObject* parent, const std::string& name, AtomPowerType type,
                             const kit::Place& p, float captionHeight, float barHeight, int fontSize) {
    using namespace kit;
    auto* root = Node(parent, name, p);
    AtomType2Slider bar;
    bar.type = type;
    // Caption along the top, bar along the bottom, both as wide as the group.
    bar.txtTitle =
        Label(root, "txtTitle_" + engine::EnumName(type), "", fontSize, KindColor(type),
              {{0, 1}, {1, 1}, {0.5f, 1}, {0, captionHeight}, {0, 0}}, engine::TextAnchor::MiddleLeft);
    // Stretched anchors make the zero width mean "as wide as the group".
    auto* track = SkinImage(root, "slider_" + engine::EnumName(type), "Bar_Track",
                            {{0, 0}, {1, 0}, {0.5f, 0}, {0, barHeight}, {0, 0}});
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // No transition, so switching interaction off below does not change the bar's look.
    slider->transition = engine::Selectable::Transition::None;
    slider->SetInteractable(false);
    auto* area = Node(track->gameObject(), "Fill Area", Fill());
    auto* areaRt = area->GetComponent<engine::RectTransform>();
    // Insets the fill by 8 at the sides and 6 above and below: a 40 high bar leaves 28 for it.
    areaRt->SetOffsetMin({8, 6});
    areaRt->SetOffsetMax({-8, -6});
    auto* fill = SkinImage(area, "Fill", FillSkin(type), Fill());
    slider->SetFillRect(fill->rectTransform());
    slider->SetMinValue(0);
    // The range stays 0 to 0 until a screen sets a real maximum.
    slider->SetMaxValue(0);
    slider->SetValue(0);
    bar.slider = slider;
    return bar;
}

}  // namespace rf
