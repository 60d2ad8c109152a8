#pragma once
// Sets a label once, when it is created, from its own small list of texts
// per language, by the device's language (not the game's current one).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/Lang.h"

namespace rf {

struct LocalTextImmCfg {
    Lang language = Lang::Chinese;
    std::string text;
    std::shared_ptr<engine::Font> font;
};

class LocalTextImm : public engine::Component {
public:
    engine::Ref<engine::TextGraphic> text;
    // Used when no row is for the device's language.
    LocalTextImmCfg defLangCfg;
    std::vector<LocalTextImmCfg> cfgs;

    void Awake() override;
};

}  // namespace rf
