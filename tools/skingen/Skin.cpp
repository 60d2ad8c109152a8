/*
 * Collects the skin's pictures by passing one list through each group.
 */
#include "Skin.h"

namespace skingen {

Catalogue SkinCatalogue() {
    Catalogue out;
    AddPanels(out);
    AddButtons(out);
    AddBars(out);
    AddBadges(out);
    AddStrips(out);
    return out;
}

}  // namespace skingen
