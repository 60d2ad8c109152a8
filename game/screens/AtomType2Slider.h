#pragma once
// One bar per kind of magic light on the running and settlement screens: the
// bar itself, its caption, the amount asked for and the amount caught.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/furnace/AtomTypes.h"

namespace engine {
class Slider;
class TextGraphic;
}  // namespace engine

namespace rf {

struct AtomType2Slider {
    AtomPowerType type = AtomPowerType::Normal;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::TextGraphic> txtTitle;
    int32_t max = 0;
    int32_t has = 0;

    // The bar's maximum as the caption reads it: truncated to a whole number (0 without a bar).
    int32_t SliderMax() const;
    // Writes the caption, when the bar has one.
    void SetTitle(const std::string& text) const;

    // The Chinese name of a kind of light; another value throws
    // "GetNameByPowerType 未知的类型:" and the value's name.
    static std::string NameOf(AtomPowerType powerType);
    static void NameInto(std::string& out, AtomPowerType powerType);
    // The caption of a kind that was not asked for: the name, greyed, with "(无)".
    static std::string NoneCaption(const std::string& name);
    // Both written into out, whose capacity is kept (name must not lie in out).
    static void NoneCaptionInto(std::string& out, std::string_view name);
};

}  // namespace rf
