#pragma once
// The contact sheet: every picture at its own size on the forge's dark
// background, then every sliced one stretched the way the UI stretches it,
// so a look at one file shows the whole skin and how it slices.
#include <vector>

#include "Canvas.h"
#include "Skin.h"

namespace skingen {

Canvas ComposeSheet(const Catalogue& images, const std::vector<Canvas>& pictures);

// Draws `src` 9-sliced into the w x h rectangle at (x, y).
void DrawSliced(Canvas& dst, const Canvas& src, const Border& b, int x, int y, int w, int h);

}  // namespace skingen
