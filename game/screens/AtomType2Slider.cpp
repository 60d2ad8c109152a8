/*
 * Makes the captions of a light bar from localized names and reads the bar's maximum; the forms
 * that return a string run the Into forms on a fresh one, so both give the same text.
 */
#include "game/screens/AtomType2Slider.h"

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/Tr.h"

namespace rf {

int32_t AtomType2Slider::SliderMax() const {
    engine::Slider* s = slider.get();
    // The cast drops the fraction: a maximum of 59.9 reads as 59.
    return s ? static_cast<int32_t>(s->maxValue()) : 0;
}

void AtomType2Slider::SetTitle(const std::string& text) const {
    if (engine::TextGraphic* t = txtTitle.get()) t->SetText(text);
}

std::string AtomType2Slider::NameOf(AtomPowerType powerType) {
    std::string out;
    NameInto(out, powerType);
    return out;
}

void AtomType2Slider::NameInto(std::string& out, AtomPowerType powerType) {
    switch (powerType) {
        case AtomPowerType::Normal:
            return LocalizationManager::TextInto(out, "UI_Runing_Normal", "普通");
        case AtomPowerType::FengMo:
            return LocalizationManager::TextInto(out, "UI_Runing_FengMo", "封魔");
        case AtomPowerType::TuLong:
            return LocalizationManager::TextInto(out, "UI_Runing_TuLong", "屠龙");
    }
    // Each case above returns, so only a value outside the three kinds gets here, with out still
    // untouched.
    throw engine::Exception("GetNameByPowerType 未知的类型:" + engine::EnumName(powerType));
}

std::string AtomType2Slider::NoneCaption(const std::string& name) {
    std::string out;
    NoneCaptionInto(out, name);
    return out;
}

void AtomType2Slider::NoneCaptionInto(std::string& out, std::string_view name) {
    static constexpr std::string_view kOpen = "<color=grey>";
    LocalizationManager::TextInto(out, "UI_Runing_None", "{0}(无)", {name});
    // The tags go on after formatting, so translations hold no markup: 普通 in the pattern {0}(无)
    // ends as <color=grey>普通(无)</color>.
    out.insert(0, kOpen);
    out.append("</color>");
}

}  // namespace rf
