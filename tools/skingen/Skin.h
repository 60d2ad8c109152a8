#pragma once
// The skin's catalogue: every picture with its size, its 9-slice border and
// the function that paints it.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace skingen {

// The unstretched edge of a sliced picture, in pixels; all zero for a
// picture that is only ever drawn whole.
struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Sliced() const { return left || top || right || bottom; }
};

struct SkinImage {
    std::string name;
    int width = 0, height = 0;
    Border border;
    std::function<void(Canvas&)> paint;
};

using Catalogue = std::vector<SkinImage>;

Catalogue SkinCatalogue();

// The groups, each in its own file.
void AddPanels(Catalogue& out);
void AddButtons(Catalogue& out);
void AddBars(Catalogue& out);
void AddBadges(Catalogue& out);
void AddStrips(Catalogue& out);

}  // namespace skingen
