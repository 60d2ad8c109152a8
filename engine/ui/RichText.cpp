/*
 * Switches on escape parsing as each label is constructed.
 */
#include "engine/ui/RichText.h"

namespace engine {

RichText::RichText() {
    SetParseEscapes(true);
}

}  // namespace engine
