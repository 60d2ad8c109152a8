#pragma once
// The forge's colours, shared with the interface skin, and the colours of
// the three kinds of magic light.
#include "Image.h"

namespace artgen::pal {

// Ink and grounds.
inline const Color kOutline = Color::Hex(0x1A0E15);
inline const Color kCharcoal = Color::Hex(0x211A20);
inline const Color kCharcoalDeep = Color::Hex(0x150F14);
inline const Color kPlum = Color::Hex(0x4E2E47);
inline const Color kPlumDeep = Color::Hex(0x2E1B2B);
// Accents.
inline const Color kEmber = Color::Hex(0xF59A3F);
inline const Color kEmberDeep = Color::Hex(0xCF5420);
inline const Color kGold = Color::Hex(0xF4C552);
inline const Color kGoldDeep = Color::Hex(0xC58B2C);
inline const Color kCream = Color::Hex(0xFFF3DA);
inline const Color kParchment = Color::Hex(0xF6E8CB);
inline const Color kParchmentDeep = Color::Hex(0xE6CFA0);
inline const Color kInk = Color::Hex(0x4A2E1C);

// Metals.
inline const Color kBrass = Color::Hex(0xD9A441);
inline const Color kBrassDeep = Color::Hex(0x9C6A22);
inline const Color kIron = Color::Hex(0x6E6A78);
inline const Color kIronDeep = Color::Hex(0x3E3A48);

// The three kinds of light, each as a core, a body colour and a deep shade.
struct Light {
    Color core, body, deep;
};
inline const Light kPlain{Color::Hex(0xFFFBEA), Color::Hex(0xF7D47A), Color::Hex(0xC98E2E)};
inline const Light kSeal{Color::Hex(0xEEEAFF), Color::Hex(0x8C7BFF), Color::Hex(0x4B36C4)};
inline const Light kSlayer{Color::Hex(0xFFE6CC), Color::Hex(0xFF5A2E), Color::Hex(0xB51E1E)};

// Light group 0 plain, 1 seal, 2 slayer (the order of the atoms' power types).
inline const Light& LightOf(int group) {
    return group == 1 ? kSeal : (group == 2 ? kSlayer : kPlain);
}

}  // namespace artgen::pal
