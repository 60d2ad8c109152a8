/*
 * Fills in the two base materials, lit and sunken, whose fields a painter can still override
 * before drawing.
 */
#include "Style.h"

namespace skingen::style {

Material Raised(Color top, Color bottom, float y0, float y1) {
    Material m;
    m.top = top;
    m.bottom = bottom;
    // The span shares the shape's coordinates, so a piece moved down needs its y0 and y1 moved
    // too.
    m.gradTop = y0;
    m.gradBottom = y1;
    m.outline = kOutline;
    m.outlineWidth = 2.0f;
    m.highlight = kCream;
    m.highlightWidth = 2.0f;
    m.highlightAlpha = 0.55f;
    m.shadeAlpha = 0.3f;
    m.shadowAlpha = 0.55f;
    m.shadowBlur = 2.5f;
    m.shadowOffset = {0, 4};
    return m;
}

Material Recessed(Color top, Color bottom, float y0, float y1) {
    Material m;
    m.top = top;
    m.bottom = bottom;
    m.gradTop = y0;
    m.gradBottom = y1;
    m.outline = Color::Hex(0x0B0609);
    m.outlineWidth = 1.5f;
    m.innerShadowAlpha = 0.6f;
    m.innerShadowDepth = 6.0f;
    return m;
}

}  // namespace skingen::style
