#pragma once
// The plain label. It reads colour tags too; its text is dark grey unless
// coloured otherwise.
#include "engine/ui/TextGraphic.h"

namespace engine {

class Text : public TextGraphic {
public:
    Text();
};

}  // namespace engine
