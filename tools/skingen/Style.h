#pragma once
// The forge's colours and the shared measures of the skin. Every piece takes
// its colours and corner radii from here, so they agree with each other.
#include "Canvas.h"
#include "Paint.h"

namespace skingen::style {

// Corner radii: large windows, everything of hand size (buttons, cards,
// rows, insets, tips). Bars are pills.
inline constexpr float kRadiusLarge = 32;
inline constexpr float kRadiusMedium = 22;

// Backgrounds.
inline const Color kOutline = Color::Hex(0x1A0E15);
inline const Color kCharcoalDeep = Color::Hex(0x150F14);
inline const Color kPlum = Color::Hex(0x573350);
inline const Color kPlumDeep = Color::Hex(0x2F1B2D);
// Accents.
inline const Color kEmber = Color::Hex(0xF59A3F);
inline const Color kGold = Color::Hex(0xF4C552);
inline const Color kGoldDeep = Color::Hex(0xC58B2C);
inline const Color kGoldTrim = Color::Hex(0xDDA848);
inline const Color kCream = Color::Hex(0xFFF3DA);
// The warm light inside plum edges; ember itself turns brown over plum.
inline const Color kRoseGlow = Color::Hex(0xE8907E);
// Parchment.
inline const Color kParchment = Color::Hex(0xF6E8CB);
inline const Color kParchmentDeep = Color::Hex(0xE6CFA0);
inline const Color kParchmentBurn = Color::Hex(0xB6864E);

// The lit surface every raised piece shares: dark outline, light upper edge,
// darker lower edge, soft shadow below. Colours and the gradient span are
// the caller's.
Material Raised(Color top, Color bottom, float y0, float y1);
// The recessed surface of insets and tracks: dark, with the upper rim's
// shadow falling into it.
Material Recessed(Color top, Color bottom, float y0, float y1);

}  // namespace skingen::style
