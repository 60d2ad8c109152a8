#pragma once
// The rich-text label: colour tags, line feeds written as a backslash and n
// in table texts, white text by default.
#include "engine/ui/TextGraphic.h"

namespace engine {

class RichText : public TextGraphic {
public:
    RichText();
};

}  // namespace engine
