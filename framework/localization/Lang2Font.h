#pragma once
// Which font a language's labels use (a scene setting of the language manager).
#include <memory>

#include "engine/ui/Font.h"
#include "framework/localization/Lang.h"

namespace rf {

struct Lang2Font {
    Lang lang = Lang::Chinese;
    std::shared_ptr<engine::Font> font;
};

}  // namespace rf
