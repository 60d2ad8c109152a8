/*
 * Gives plain labels their dark grey default; TextGraphic does the rest.
 */
#include "engine/ui/Text.h"

namespace engine {

Text::Text() {
    color = glm::vec4(0.196f, 0.196f, 0.196f, 1.0f);
}

}  // namespace engine
