#pragma once
// The shared look of icons and sprites: thin dark outline, soft bevel lit
// from the upper left, a top-to-bottom tint, soft drop shadow.
#include "Canvas.h"
#include "Palette.h"

namespace artgen::style {

// A lit surface: top colour at y0 to bottom colour at y1.
Look Lit(Color top, Color bottom, float y0, float y1, float outline, float bevel);
// The same, metal: stronger shine.
Look Metal(Color top, Color bottom, float y0, float y1, float outline, float bevel);
// A small four-pointed sparkle.
void Sparkle(Canvas& c, vec2 at, float size, Color col);
// A round glossy highlight at the upper left of a round thing.
void Gloss(Canvas& c, vec2 centre, float r, float alpha = 0.5f);

}  // namespace artgen::style
