// The welcome scene's walking figures: the smith and every hero as chunky
// pixel art, 32 x 32 a frame, a few flat colours each with one shade, a dark
// outline, no smoothing. Each figure is one sheet with the clips
//   idle (2 frames), walk (6, side view facing left), run (6, facing left),
//   walk_front (4), walk_back (4)
// and a JSON sidecar with the frame rectangles, frame rates and how to draw
// it (4x, nearest, pivot at the feet). Facing right is the side view mirrored.
#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Art.h"
#include "Character.h"
#include "Noise.h"
#include "Palette.h"

namespace artgen {

namespace {

// The drawing code places figures with literals that assume 32, such as the ground on row 30 and
// the centre at column 16, so this size cannot be changed alone.
constexpr int kFrame = 32;

// Colour slots of a figure. 0 is transparent.
enum Slot : uint8_t {
    // Has to stay first, with the value 0: a new Grid is filled with zeros, and Outline and
    // MakeSheet take a zero slot to mean an empty pixel.
    kNone,
    kInk,
    kSkin,
    kSkinShade,
    kHair,
    kHairShade,
    kCloth,
    kClothShade,
    kTrim,
    kLegs,
    kBoots,
    kGear,
    kGearShade,
    kLegsShade,
    kMetal,
    kMetalShade,
    kWood,
    kEye,
    kWhite,
    kGlow,
    // Stays last, so that it equals the number of slots above and sizes the palette array.
    kSlots
};

struct PixelPalette {
    std::array<Color, kSlots> c;
};

// Pixel colours stay flat: a base and a shade a step darker and a little warmer.
Color ShadeOf(Color c) {
    float h, s, v;
    c.ToHsv(h, s, v);
    // The small constant gives even a grey some saturation, and the clamp holds strong colours at
    // 1: s = 0.5, v = 0.8 becomes s = 0.6, v = 0.576.
    return Color::Hsv(h - 0.02f, std::min(1.0f, s * 1.1f + 0.05f), v * 0.72f);
}

// Fills the whole palette from the character's colours and some fixed ones. Each slot is set by
// hand, so a slot added to the enum needs its line here as well.
PixelPalette PaletteFor(const Character& ch) {
    PixelPalette p;
    p.c[kNone] = {0, 0, 0, 0};
    p.c[kInk] = pal::kOutline;
    p.c[kSkin] = ch.skin;
    p.c[kSkinShade] = ShadeOf(ch.skin);
    // Blends an old figure's hair with pale grey, except when it has a full beard. Beards are
    // drawn from the same hair slots, so they take the result too.
    Color hair = ch.old && ch.beard != Beard::Full ? Mix(ch.hair, Color::Hex(0xD8D6DA), 0.45f) : ch.hair;
    p.c[kHair] = hair;
    p.c[kHairShade] = ShadeOf(hair);
    p.c[kCloth] = ch.cloth;
    p.c[kClothShade] = ShadeOf(ch.cloth);
    p.c[kTrim] = ch.trim;
    p.c[kLegs] = Color::Hex(0x3A2E3A);
    p.c[kLegsShade] = Color::Hex(0x261C26);
    p.c[kBoots] = Color::Hex(0x5A3A26);
    p.c[kGear] = ch.gear;
    p.c[kGearShade] = ShadeOf(ch.gear);
    p.c[kMetal] = Color::Hex(0xD8DCE6);
    p.c[kMetalShade] = Color::Hex(0x7E8496);
    p.c[kWood] = Color::Hex(0x8A5A32);
    p.c[kEye] = Color::Hex(0x22161A);
    p.c[kWhite] = Color::Hex(0xFFF8EC);
    // This one slot colours glowing eyes as well as the helmet lamp, the staff's tip and the
    // lantern, so a figure with glowing eyes has its lamp in the eye colour too.
    p.c[kGlow] = ch.eyeStyle == Eyes::Glow ? ch.eyes.Lighter(0.3f) : Color::Hex(0xFFE08A);
    return p;
}

// One frame being drawn: slot indices, rows from the top.
struct Grid {
    std::array<uint8_t, kFrame * kFrame> px{};
    void Set(int x, int y, uint8_t s) {
        // Writes outside the frame are dropped. The drawing code relies on this, since tall hats
        // on raised bodies can run past the top row.
        if (x >= 0 && y >= 0 && x < kFrame && y < kFrame) px[y * kFrame + x] = s;
    }
    uint8_t At(int x, int y) const {
        return (x >= 0 && y >= 0 && x < kFrame && y < kFrame) ? px[y * kFrame + x] : 0;
    }
    void Rect(int x0, int y0, int x1, int y1, uint8_t s) {  // inclusive
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y, s);
    }
    // A rectangle with its right column and bottom row in the shade slot.
    void Shaded(int x0, int y0, int x1, int y1, uint8_t s, uint8_t shade) {
        Rect(x0, y0, x1, y1, s);
        Rect(x1, y0, x1, y1, shade);
        Rect(x0, y1, x1, y1, shade);
    }
    void VLine(int x, int y0, int y1, uint8_t s) { Rect(x, y0, x, y1, s); }
    void HLine(int x0, int x1, int y, uint8_t s) { Rect(x0, y, x1, y, s); }
    void Line(int x0, int y0, int x1, int y1, uint8_t s) {
        // Bresenham's line with both ends drawn. dy is kept negative so that err can hold the sum
        // of both axes' errors; from (0,0) to (3,1) it sets (0,0), (1,0), (2,1) and (3,1).
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Set(x0, y0, s);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // Every empty pixel touching the figure becomes outline.
    void Outline() {
        auto copy = px;
        for (int y = 0; y < kFrame; ++y)
            for (int x = 0; x < kFrame; ++x) {
                if (copy[y * kFrame + x]) continue;
                // Looks at the four direct neighbours, so diagonal corners stay open. Ink does not
                // count as figure, which keeps the line one pixel thick and stops shadow areas
                // drawn in ink from gaining a border.
                auto on = [&](int xx, int yy) {
                    return xx >= 0 && yy >= 0 && xx < kFrame && yy < kFrame && copy[yy * kFrame + xx] &&
                           copy[yy * kFrame + xx] != kInk;
                };
                if (on(x - 1, y) || on(x + 1, y) || on(x, y - 1) || on(x, y + 1)) px[y * kFrame + x] = kInk;
            }
    }
};

enum class View { Side, Front, Back };

// One frame's posture in whole pixels, read by both drawing functions; the defaults are a figure
// standing still. The facing views ignore frontLeg, backLeg and lean, and the side view ignores
// sway.
struct Pose {
    View view = View::Side;
    int bob = 0;       // body raised by this many pixels
    int frontLeg = 0;  // forward (-x) offset of the near leg's foot; side view
    int backLeg = 0;
    // In the facing views this is the foot on the left of the picture, and backLift the one on the
    // right.
    int frontLift = 0;  // a foot lifted off the ground
    int backLift = 0;
    // In the facing views the sign picks the arm: a positive value lowers the left one in the
    // picture, a negative value the right one.
    int armSwing = 0;  // near arm forward (-x) by this much
    int lean = 0;      // head and chest forward (-x), for running
    int sway = 0;      // front and back views: the weight shifting from foot to foot
    bool blink = false;
};

// Side view, facing left. The ground is row 30; a figure stands about 24 px tall.
void DrawSide(Grid& g, const Character& ch, const Pose& p) {
    // Parts are painted from back to front, later ones overwriting earlier ones: far arm, legs,
    // body, head, hair, face, headgear, near arm and prop. Moving a block changes what hides what.
    const bool dwarf = ch.height < 0.9f;
    const bool cloak = ch.headgear == Headgear::Cloak;
    const int ground = 30;
    const int legLen = dwarf ? 4 : 6;
    // Heights are built up from the ground, so a bob lifts hips, body and head while the feet
    // stay. For the tall build at rest the hips are on row 24, the body starts on 18 and the head
    // takes rows 8 to 17.
    const int hipY = ground - legLen - p.bob;
    const int bodyH = dwarf ? 6 : 7;
    const int bodyTop = hipY - bodyH + 1;
    const int cx = 16 + (ch.width > 1.05f ? 0 : 0);
    const int bodyW = ch.width > 1.05f ? 10 : 8;
    // A width of 8 covers columns 12 to 19. The halved lean truncates toward zero, so a lean of -1
    // moves the head and the near arm but not the torso.
    const int bx0 = cx - bodyW / 2 + p.lean / 2, bx1 = bx0 + bodyW - 1;
    // Far arm (behind the body).
    int armTop = bodyTop + 1;
    g.Rect(cx + 1 + p.armSwing, armTop, cx + 2 + p.armSwing, armTop + 4, kClothShade);
    g.Set(cx + 1 + p.armSwing, armTop + 5, kSkinShade);
    // Far leg then near leg.
    auto leg = [&](int dx, int lift, bool near) {
        int x = cx - 1 + dx;
        // The leg runs from below the hips to above the foot, so it stretches when the body bobs
        // up and shortens when the foot lifts. The foot reaches one pixel further left, as a toe.
        int footY = ground - lift;
        g.Rect(x, hipY + 1, x + 1, footY - 1, near ? kLegs : kLegsShade);
        g.Rect(x - 1, footY, x + 1, footY, near ? kBoots : kLegsShade);
    };
    leg(p.backLeg, p.backLift, false);
    leg(p.frontLeg, p.frontLift, true);
    // Body.
    if (cloak) {
        // Integer division widens the cloak a pixel a side per three rows: with bodyTop 18 it is
        // straight down to row 20, one wider to 23 and two wider to 26, over the top of the legs.
        for (int y = bodyTop - 1; y <= hipY + 2; ++y) {
            int spread = (y - bodyTop) / 3;
            g.Rect(bx0 - spread, y, bx1 + spread, y, kCloth);
            g.Set(bx1 + spread, y, kClothShade);
        }
    } else {
        g.Shaded(bx0, bodyTop, bx1, hipY, kCloth, kClothShade);
        g.HLine(bx0, bx1, hipY - 1, kTrim);  // belt
        if (ch.apron) g.Rect(bx0, bodyTop + 2, bx0 + 3, hipY + 1, kWood);
        if (ch.headgear == Headgear::KnightHelm) g.Rect(bx0 + 2, bodyTop, bx1 - 1, bodyTop + 1, kGear);
    }
    // Head: 12 wide, 10 high, the face to the left.
    const int hx0 = cx - 6 + p.lean, hy0 = bodyTop - 10, hx1 = hx0 + 11, hy1 = bodyTop - 1;
    g.Rect(hx0 + 1, hy0, hx1 - 1, hy1, kSkin);
    g.Rect(hx0, hy0 + 1, hx1, hy1 - 1, kSkin);
    g.Rect(hx1 - 1, hy0 + 1, hx1, hy1 - 1, kSkinShade);
    // Hair: a cap and the back of the head.
    auto hairCap = [&](uint8_t s, uint8_t sh) {
        g.Rect(hx0 + 1, hy0 - 1, hx1 - 1, hy0 + 2, s);
        g.Rect(hx0 + 5, hy0, hx1, hy0 + 6, s);
        g.Rect(hx1 - 1, hy0 + 1, hx1, hy0 + 6, sh);
        g.Set(hx0, hy0 + 1, s);
    };
    switch (ch.hairStyle) {
        case Hair::Bald:
            break;
        case Hair::Spiky:
            hairCap(kHair, kHairShade);
            for (int i = 0; i < 4; ++i)
                g.Set(hx0 + 2 + i * 3, hy0 - 2, kHair), g.Set(hx0 + 3 + i * 3, hy0 - 3, kHair);
            break;
        case Hair::Long:
        case Hair::Ponytail:
        case Hair::Braids:
            hairCap(kHair, kHairShade);
            g.Rect(hx1 - 2, hy0 + 4, hx1 + (ch.hairStyle == Hair::Ponytail ? 2 : 0), hy1 + 4, kHair);
            g.VLine(hx1 + (ch.hairStyle == Hair::Ponytail ? 2 : 0), hy0 + 4, hy1 + 4, kHairShade);
            break;
        case Hair::Bob:
            hairCap(kHair, kHairShade);
            g.Rect(hx0 + 4, hy0 + 2, hx1, hy1, kHair);
            g.VLine(hx1, hy0 + 2, hy1, kHairShade);
            break;
        case Hair::Bun:
            hairCap(kHair, kHairShade);
            g.Rect(hx1 - 3, hy0 - 3, hx1, hy0, kHair);
            break;
        case Hair::Messy:
            hairCap(kHair, kHairShade);
            g.Set(hx0 - 1, hy0 + 2, kHair), g.Set(hx0 + 1, hy0 - 2, kHair), g.Set(hx0 + 6, hy0 - 2, kHair);
            g.Set(hx1 + 1, hy0 + 3, kHair), g.Set(hx0 + 9, hy0 - 2, kHair);
            break;
        default:
            hairCap(kHair, kHairShade);
            break;
    }
    // Face: one eye, the mouth, facial hair.
    int eyeX = hx0 + 2, eyeY = hy0 + 4;
    // Glow is tested first, so glowing eyes blink by turning to ink, while other eyes blink as the
    // same two-pixel line that happy eyes have.
    if (ch.eyeStyle == Eyes::Glow) {
        uint8_t e = p.blink ? kInk : kGlow;
        g.Set(eyeX, eyeY, e), g.Set(eyeX + 1, eyeY, e);
    } else if (ch.eyeStyle == Eyes::Happy || p.blink) {
        g.HLine(eyeX, eyeX + 1, eyeY + 1, kEye);
    } else {
        g.Rect(eyeX, eyeY, eyeX, eyeY + 1, kEye);
    }
    // The side view has a single eye, so the patch goes over whatever eye was just drawn, with a
    // strap running to the back of the head.
    if (ch.eyepatch)
        g.Rect(eyeX - 1, eyeY, eyeX + 1, eyeY + 1, kEye), g.HLine(eyeX + 1, hx1 - 1, eyeY - 1, kEye);
    if (ch.glasses) g.Rect(eyeX - 1, eyeY - 1, eyeX + 1, eyeY - 1, kTrim);
    if (ch.blush) g.Set(eyeX + 2, eyeY + 2, kSkinShade);
    if (ch.mouth != Mouth::Hidden && ch.beard == Beard::None) g.Set(hx0 + 1, hy0 + 7, kSkinShade);
    switch (ch.beard) {
        case Beard::None:
            break;
        case Beard::Stubble:
            g.Rect(hx0 + 1, hy1 - 2, hx0 + 5, hy1, kHairShade);
            break;
        case Beard::Mustache:
            g.HLine(hx0, hx0 + 3, hy0 + 6, kHair);
            break;
        case Beard::Full:
            g.Rect(hx0 - 1, hy0 + 6, hx0 + 5, hy1 + 2, kHair);
            g.Rect(hx0 + 1, hy1 + 1, hx0 + 5, hy1 + 2, kHairShade);
            break;
        case Beard::LongWhite:
            g.Rect(hx0 - 1, hy0 + 6, hx0 + 6, hy1 + 5, kHair);
            g.Rect(hx0 + 2, hy1 + 2, hx0 + 6, hy1 + 5, kHairShade);
            break;
    }
    // Headgear.
    switch (ch.headgear) {
        case Headgear::None:
            break;
        case Headgear::Headband:
            g.HLine(hx0, hx1, hy0 + 2, kGear);
            g.Set(hx1 + 1, hy0 + 3, kGear), g.Set(hx1 + 2, hy0 + 4, kGear),
                g.Set(hx1 + 1, hy0 + 4, kGearShade);
            break;
        case Headgear::Bandana:
            g.Rect(hx0, hy0 - 1, hx1, hy0 + 2, kGear);
            g.Rect(hx1 - 1, hy0 + 1, hx1, hy0 + 2, kGearShade);
            g.Set(hx1 + 1, hy0 + 3, kGear), g.Set(hx1 + 2, hy0 + 4, kGearShade);
            break;
        case Headgear::Leaf:
            g.Set(hx0 + 3, hy0 - 2, kGear), g.Set(hx0 + 4, hy0 - 3, kGear),
                g.Set(hx0 + 4, hy0 - 2, kGearShade);
            g.Set(hx0 + 2, hy0 - 1, kWhite);
            break;
        case Headgear::MinerHelmet:
            g.Rect(hx0, hy0 - 2, hx1, hy0 + 2, kGear);
            g.Rect(hx0 - 1, hy0 + 2, hx1 + 1, hy0 + 2, kGearShade);
            g.Rect(hx0, hy0 - 1, hx0 + 1, hy0, kGlow);
            break;
        case Headgear::Hood:
            g.Rect(hx0 + 1, hy0 - 2, hx1 + 1, hy0 + 1, kGear);
            g.Rect(hx0 + 5, hy0, hx1 + 1, hy1 + 1, kGear);
            g.Rect(hx1, hy0, hx1 + 1, hy1 + 1, kGearShade);
            break;
        case Headgear::KnightHelm:
            g.Rect(hx0, hy0 - 2, hx1, hy0 + 3, kGear);
            // Covers the back of the head from the fifth column on, so the eye at hx0 + 2, one row
            // under the brow line, stays visible.
            g.Rect(hx0 + 4, hy0, hx1, hy1, kGear);
            g.Rect(hx1 - 1, hy0, hx1, hy1, kGearShade);
            g.HLine(hx0, hx0 + 4, hy0 + 3, kGearShade);
            g.Rect(hx0 + 6, hy0 - 4, hx0 + 8, hy0 - 2, kTrim);  // plume
            g.Rect(hx0 + 8, hy0 - 5, hx1 + 2, hy0 - 3, kTrim);
            break;
        case Headgear::WizardHat:
            g.Rect(hx0 - 2, hy0, hx1 + 2, hy0 + 1, kGear);
            g.Rect(hx0 + 1, hy0 - 3, hx1 - 1, hy0 - 1, kGear);
            g.Rect(hx0 + 3, hy0 - 6, hx1 - 2, hy0 - 4, kGear);
            // On the tall build at rest hy0 is 8, so the tip starts on row 0; with a bob of 1 it
            // would start on row -1, and Set drops that row.
            g.Rect(hx0 + 6, hy0 - 8, hx1 - 1, hy0 - 7, kGear);
            g.HLine(hx0 + 1, hx1 - 1, hy0 - 1, kTrim);
            g.Rect(hx1 - 1, hy0 - 3, hx1 - 1, hy0 - 1, kGearShade);
            break;
        case Headgear::Talisman:
            g.Rect(hx0 - 1, hy0 - 2, hx1 + 1, hy0, kTrim);
            g.Rect(hx0 + 2, hy0 - 4, hx1 - 2, hy0 - 2, kTrim);
            g.Rect(hx0 + 1, hy0 + 1, hx0 + 2, hy0 + 4, kGear);
            break;
        case Headgear::Cloak:
            g.Rect(hx0 - 1, hy0 - 2, hx1 + 1, hy1 + 1, kCloth);
            g.Rect(hx1, hy0 - 1, hx1 + 1, hy1 + 1, kClothShade);
            g.Set(hx1 + 2, hy0 - 3, kCloth);
            // Blacks out the face with the eye and mouth drawn earlier; a single glow pixel stands
            // for the eye and goes out on a blink.
            g.Rect(hx0, hy0 + 2, hx0 + 4, hy1, kInk);  // the face in shadow
            if (!p.blink) g.Set(hx0 + 1, hy0 + 4, kGlow);
            break;
        case Headgear::MissingCrown:
            for (int i = 0; i < 4; ++i) g.Set(hx0 + 2 + i * 2, hy0 - 3 - (i % 2), kTrim);
            break;
    }
    // The near arm and what it carries.
    int handX = cx - 1 - p.armSwing + p.lean, handY = armTop + 5;
    g.Rect(handX, armTop, handX + 1, armTop + 4, cloak ? kCloth : kCloth);
    g.VLine(handX + 1, armTop, armTop + 4, kClothShade);
    g.Set(handX, handY, kSkin), g.Set(handX + 1, handY, kSkinShade);
    switch (ch.prop) {
        case Prop::Sword:  // held forward, point up
            g.Line(handX - 2, handY - 1, handX - 6, handY - 5, kMetal);
            g.Line(handX - 3, handY - 1, handX - 6, handY - 4, kMetalShade);
            g.Line(handX - 2, handY - 3, handX, handY - 1, kTrim);
            break;
        case Prop::Staff:
            g.VLine(handX - 1, handY - 12, handY + 5, kWood);
            g.Rect(handX - 2, handY - 14, handX, handY - 12, kGlow);
            break;
        case Prop::Lance:
            g.Line(handX - 1, handY + 2, handX - 9, handY - 10, kMetalShade);
            g.Set(handX - 9, handY - 11, kMetal), g.Set(handX - 10, handY - 12, kMetal);
            break;
        case Prop::Bow:
            // The bow hangs behind the back, tied to the head's column and the torso's rows, so it
            // does not swing with the arm.
            g.VLine(hx1 + 1, bodyTop, hipY, kWood);
            g.Set(hx1 + 2, bodyTop + 1, kWood), g.Set(hx1 + 2, hipY - 1, kWood);
            break;
        case Prop::Axe:
            g.Line(handX - 1, handY, handX - 3, handY - 5, kWood);
            g.Rect(handX - 6, handY - 7, handX - 3, handY - 5, kMetal);
            g.HLine(handX - 6, handX - 4, handY - 5, kMetalShade);
            break;
        case Prop::Pickaxe:  // over the shoulder
        case Prop::Hammer: {
            // The tool's head sits at a fixed spot behind the figure's head and the handle is
            // drawn from the hand to it, so swinging the arm tilts the handle.
            int tx = hx1 + 1, ty = hy0 + 5;
            g.Line(handX, handY, tx, ty, kWood);
            if (ch.prop == Prop::Hammer) {
                g.Rect(tx - 1, ty - 3, tx + 2, ty, kMetalShade);
                g.HLine(tx - 1, tx + 2, ty - 3, kMetal);
            } else {
                g.Line(tx - 2, ty - 3, tx + 1, ty - 1, kMetalShade);
                g.Line(tx + 1, ty - 1, tx + 3, ty + 2, kMetalShade);
            }
            break;
        }
        case Prop::Lantern:
            g.VLine(handX, handY + 1, handY + 2, kMetalShade);
            g.Rect(handX - 1, handY + 3, handX + 1, handY + 5, kGlow);
            break;
        case Prop::Herbs:
            g.Rect(handX - 2, handY, handX + 1, handY + 2, kWood), g.Set(handX - 1, handY - 1, kGear);
            break;
        case Prop::Talismans:
            g.Rect(handX - 2, handY - 3, handX - 1, handY, kGear);
            break;
        case Prop::None:
            break;
    }
}

// Front and back views, centred.
void DrawFacing(Grid& g, const Character& ch, const Pose& p) {
    const bool dwarf = ch.height < 0.9f;
    const bool back = p.view == View::Back;
    const bool cloak = ch.headgear == Headgear::Cloak;
    // Sway shifts body, arms and head through cx, but the legs are placed from legX, so the feet
    // stay planted while the weight moves over them.
    const int ground = 30, cx = 16 + p.sway, legX = 16;
    const int legLen = dwarf ? 4 : 6;
    const int hipY = ground - legLen - p.bob;
    const int bodyH = dwarf ? 6 : 7;
    const int bodyTop = hipY - bodyH + 1;
    const int bodyW = ch.width > 1.05f ? 12 : 10;
    const int bx0 = cx - bodyW / 2, bx1 = bx0 + bodyW - 1;
    // Legs: one lifted in turn.
    for (int side = 0; side < 2; ++side) {
        int x = side == 0 ? legX - 3 : legX + 1;
        int lift = side == 0 ? p.frontLift : p.backLift;
        g.Rect(x, hipY + 1, x + 1, ground - lift - 1, kLegs);
        g.Rect(x, ground - lift, x + 1, ground - lift, kBoots);
    }
    // Arms at the sides, swinging up and down.
    for (int side = 0; side < 2; ++side) {
        int x = side == 0 ? bx0 - 2 : bx1 + 1;
        // The arms get opposite signs and a negative swing is cut to zero below, so a swing of 1
        // lowers the left arm by a row and leaves the right one at rest.
        int swing = side == 0 ? p.armSwing : -p.armSwing;
        g.Rect(x, bodyTop + 1 + std::max(0, swing), x + 1, bodyTop + 5 + std::max(0, swing), kClothShade);
        g.Rect(x, bodyTop + 6 + std::max(0, swing), x + 1, bodyTop + 6 + std::max(0, swing), kSkin);
    }
    if (cloak) {
        // The same widening as in the side view. By the row of the hands it is two columns wider
        // on either side, so the cloak hides them.
        for (int y = bodyTop - 1; y <= hipY + 2; ++y) {
            int spread = (y - bodyTop) / 3;
            g.Rect(bx0 - spread, y, bx1 + spread, y, kCloth);
            g.Set(bx1 + spread, y, kClothShade);
        }
    } else {
        g.Shaded(bx0, bodyTop, bx1, hipY, kCloth, kClothShade);
        g.HLine(bx0, bx1, hipY - 1, kTrim);
        if (!back) {
            g.Set(cx - 1, bodyTop, kTrim), g.Set(cx, bodyTop, kTrim), g.Set(cx, bodyTop + 1, kTrim);
            if (ch.apron) g.Rect(cx - 3, bodyTop + 2, cx + 2, hipY + 1, kWood);
        }
    }
    const int hx0 = cx - 6, hy0 = bodyTop - 10, hx1 = cx + 5, hy1 = bodyTop - 1;
    g.Rect(hx0 + 1, hy0, hx1 - 1, hy1, kSkin);
    g.Rect(hx0, hy0 + 1, hx1, hy1 - 1, kSkin);
    g.VLine(hx1, hy0 + 1, hy1 - 1, kSkinShade);
    // Hair.
    if (ch.hairStyle != Hair::Bald) {
        g.Rect(hx0, hy0 - 1, hx1, hy0 + 2, kHair);
        g.Set(hx0, hy0 + 3, kHair), g.Set(hx1, hy0 + 3, kHair);
        g.VLine(hx1, hy0, hy0 + 3, kHairShade);
        bool longHair = ch.hairStyle == Hair::Long || ch.hairStyle == Hair::Bob ||
                        ch.hairStyle == Hair::Braids || ch.hairStyle == Hair::Ponytail;
        if (longHair)
            g.Rect(hx0 - 1, hy0 + 1, hx0, hy1 + 2, kHair), g.Rect(hx1, hy0 + 1, hx1 + 1, hy1 + 2, kHairShade);
        // From behind, hair covers the face area. The bottom row is hy1 + 2 for long styles and
        // hy1 - 1 for short ones, so with hy1 = 17 it ends on row 19 or 16.
        if (back) g.Rect(hx0, hy0, hx1, hy1 - (longHair ? -2 : 1), kHair), g.VLine(hx1, hy0, hy1, kHairShade);
        if (ch.hairStyle == Hair::Spiky)
            for (int i = 0; i < 4; ++i) g.Set(hx0 + 1 + i * 3, hy0 - 2, kHair);
        if (ch.hairStyle == Hair::Bun) g.Rect(cx - 2, hy0 - 3, cx + 1, hy0 - 1, kHair);
    }
    if (!back) {
        int ey = hy0 + 5;
        for (int side = 0; side < 2; ++side) {
            int ex = side == 0 ? cx - 3 : cx + 2;
            // The patch covers the eye on the left of the picture; continue also skips the glasses
            // for that side.
            if (ch.eyepatch && side == 0) {
                g.Rect(ex - 1, ey - 1, ex + 1, ey + 1, kEye);
                continue;
            }
            if (ch.eyeStyle == Eyes::Glow)
                g.Set(ex, ey, kGlow);
            else if (ch.eyeStyle == Eyes::Happy || p.blink)
                g.Set(ex, ey + 1, kEye), g.Set(ex - 1, ey, kEye);
            else
                g.Rect(ex, ey, ex, ey + 1, kEye);
            if (ch.glasses) g.HLine(ex - 1, ex + 1, ey - 1, kTrim);
        }
        if (ch.blush) g.Set(cx - 5, ey + 2, kSkinShade), g.Set(cx + 4, ey + 2, kSkinShade);
        switch (ch.beard) {
            case Beard::None:
                if (ch.mouth != Mouth::Hidden) g.HLine(cx - 1, cx, hy1 - 1, kSkinShade);
                break;
            case Beard::Stubble:
                g.Rect(hx0 + 2, hy1 - 1, hx1 - 2, hy1, kHairShade);
                break;
            case Beard::Mustache:
                g.HLine(cx - 3, cx + 2, hy1 - 2, kHair);
                break;
            case Beard::Full:
                g.Rect(hx0, hy1 - 3, hx1, hy1 + 3, kHair),
                    g.Rect(hx0 + 2, hy1 + 1, hx1 - 1, hy1 + 3, kHairShade);
                break;
            case Beard::LongWhite:
                g.Rect(hx0 + 1, hy1 - 2, hx1 - 1, hy1 + 6, kHair), g.VLine(hx1 - 1, hy1, hy1 + 6, kHairShade);
                break;
        }
    }
    switch (ch.headgear) {
        case Headgear::None:
            break;
        case Headgear::Headband:
            g.HLine(hx0, hx1, hy0 + 2, kGear);
            if (back) g.Set(cx, hy0 + 3, kGear), g.Set(cx - 1, hy0 + 4, kGear);
            break;
        case Headgear::Bandana:
            g.Rect(hx0, hy0 - 1, hx1, hy0 + 2, kGear), g.VLine(hx1, hy0, hy0 + 2, kGearShade);
            break;
        case Headgear::Leaf:
            g.Set(hx0 + 2, hy0 - 2, kGear), g.Set(hx0 + 3, hy0 - 3, kGear), g.Set(hx0 + 1, hy0 - 1, kWhite);
            break;
        case Headgear::MinerHelmet:
            g.Rect(hx0, hy0 - 2, hx1, hy0 + 2, kGear), g.HLine(hx0 - 1, hx1 + 1, hy0 + 2, kGearShade);
            if (!back) g.Rect(cx - 1, hy0 - 1, cx, hy0, kGlow);
            break;
        case Headgear::Hood:
            g.Rect(hx0 - 1, hy0 - 2, hx1 + 1, hy0 + 1, kGear);
            g.Rect(hx0 - 1, hy0, hx0, hy1 + 1, kGear), g.Rect(hx1, hy0, hx1 + 1, hy1 + 1, kGearShade);
            if (back) g.Rect(hx0, hy0, hx1, hy1 + 1, kGear);
            break;
        case Headgear::KnightHelm:
            g.Rect(hx0 - 1, hy0 - 2, hx1 + 1, hy0 + 3, kGear), g.Rect(hx0 - 1, hy0, hx0, hy1, kGear);
            g.Rect(hx1, hy0, hx1 + 1, hy1, kGearShade);
            if (back)
                g.Rect(hx0, hy0, hx1, hy1, kGear);
            else
                g.HLine(hx0, hx1, hy0 + 3, kGearShade);
            g.Rect(cx - 1, hy0 - 5, cx, hy0 - 3, kTrim);
            break;
        case Headgear::WizardHat:
            g.Rect(hx0 - 2, hy0, hx1 + 2, hy0 + 1, kGear);
            g.Rect(hx0 + 1, hy0 - 3, hx1 - 1, hy0 - 1, kGear);
            g.Rect(hx0 + 3, hy0 - 6, hx1 - 3, hy0 - 4, kGear);
            g.Rect(cx, hy0 - 8, cx + 2, hy0 - 7, kGear);
            g.HLine(hx0 + 1, hx1 - 1, hy0 - 1, kTrim);
            break;
        case Headgear::Talisman:
            g.Rect(hx0 - 1, hy0 - 2, hx1 + 1, hy0, kTrim), g.Rect(hx0 + 2, hy0 - 4, hx1 - 2, hy0 - 2, kTrim);
            if (!back) g.Rect(cx + 1, hy0 + 1, cx + 2, hy0 + 3, kGear);
            break;
        case Headgear::Cloak:
            g.Rect(hx0 - 1, hy0 - 2, hx1 + 1, hy1 + 1, kCloth);
            g.VLine(hx1 + 1, hy0 - 1, hy1 + 1, kClothShade);
            g.Set(cx, hy0 - 3, kCloth);
            if (!back) {
                g.Rect(hx0 + 1, hy0 + 2, hx1 - 1, hy1, kInk);
                if (!p.blink) g.Set(cx - 3, hy0 + 5, kGlow), g.Set(cx + 2, hy0 + 5, kGlow);
            }
            break;
        case Headgear::MissingCrown:
            for (int i = 0; i < 4; ++i) g.Set(hx0 + 2 + i * 2, hy0 - 3 - (i % 2), kTrim);
            break;
    }
}

Grid DrawFrame(const Character& ch, const Pose& p) {
    Grid g;
    if (p.view == View::Side)
        DrawSide(g, ch, p);
    else
        DrawFacing(g, ch, p);
    // Has to run last: it rims what is on the grid now, and pixels painted afterwards would have
    // no outline.
    g.Outline();
    return g;
}

// One animation, which becomes one row of the sheet with its frames from left to right; name, rate
// and looping go to the sidecar.
struct Clip {
    std::string name;
    float fps;
    bool loop;
    std::vector<Pose> frames;
};

// The same clips serve all figures, since a pose holds movement and no looks. Their order here is
// the order of rows in the sheet and of entries in the sidecar.
std::vector<Clip> Clips() {
    std::vector<Clip> clips;
    Pose stand;
    Pose breathe = stand;
    breathe.blink = true;
    breathe.bob = 1;  // a little bounce, so every figure visibly breathes
    clips.push_back({"idle", 2, true, {stand, breathe}});
    // A walk in six steps: contact, passing, contact, passing with the other foot.
    const int walkFront[6] = {-2, -1, 1, 2, 1, -1}, walkBack[6] = {2, 1, -1, -2, -1, 1};
    const int walkBob[6] = {0, 1, 0, 0, 1, 0};
    const int walkLiftF[6] = {0, 0, 1, 0, 0, 0}, walkLiftB[6] = {0, 0, 0, 0, 0, 1};
    Clip walk{"walk", 10, true, {}};
    for (int i = 0; i < 6; ++i) {
        Pose p;
        p.frontLeg = walkFront[i], p.backLeg = walkBack[i], p.bob = walkBob[i];
        p.frontLift = walkLiftF[i], p.backLift = walkLiftB[i];
        // Integer division leaves a swing at the two widest steps: 1 in frame 0, -1 in frame 3 and
        // 0 in between.
        p.armSwing = -walkFront[i] / 2 * 1;
        walk.frames.push_back(p);
    }
    clips.push_back(walk);
    Clip run{"run", 14, true, {}};
    const int runFront[6] = {-3, -1, 2, 3, 1, -2}, runBack[6] = {3, 1, -2, -3, -1, 2};
    const int runBob[6] = {0, 1, 2, 0, 1, 2};
    for (int i = 0; i < 6; ++i) {
        Pose p;
        p.frontLeg = runFront[i], p.backLeg = runBack[i], p.bob = runBob[i];
        // The near foot is off the ground in frames 1 and 2, the far one in frames 4 and 5; both
        // are down in frames 0 and 3.
        p.frontLift = i == 2 || i == 1 ? 2 : 0, p.backLift = i == 5 || i == 4 ? 2 : 0;
        p.armSwing = -runFront[i] / 2;
        p.lean = -1;
        run.frames.push_back(p);
    }
    clips.push_back(run);
    for (View v : {View::Front, View::Back}) {
        Clip c{v == View::Front ? "walk_front" : "walk_back", 8, true, {}};
        for (int i = 0; i < 4; ++i) {
            Pose p;
            p.view = v;
            // Lift the left foot, shift onto it, lift the right, shift onto that.
            p.frontLift = i == 0 ? 1 : 0, p.backLift = i == 2 ? 1 : 0;
            p.bob = (i % 2) ? 1 : 0;
            p.sway = i == 1 ? -1 : (i == 3 ? 1 : 0);
            p.armSwing = i == 0 ? 1 : (i == 2 ? -1 : 0);
            c.frames.push_back(p);
        }
        clips.push_back(c);
    }
    return clips;
}

struct Sheet {
    Image image;
    std::string sidecar;
};

Sheet MakeSheet(const Character& ch, const std::string& path) {
    PixelPalette pal = PaletteFor(ch);
    auto clips = Clips();
    size_t cols = 0;
    for (auto& c : clips) cols = std::max(cols, c.frames.size());
    // The longest clip sets the width: six frames by five clips makes 192 x 160. The rest of a
    // shorter row gets no pixels.
    Sheet s{Image(static_cast<int>(cols) * kFrame, static_cast<int>(clips.size()) * kFrame), ""};
    std::ostringstream js;
    // The pivot of 0.03125 is 1/32, one row up from the bottom edge: the feet stand on row 30 and
    // row 31 is left for their outline. It is a literal, so a change of ground row or frame size
    // must be carried over here.
    js << "{\n  \"image\": \"" << path << "\",\n  \"frameWidth\": " << kFrame
       << ",\n  \"frameHeight\": " << kFrame
       << ",\n  \"scale\": 4,\n  \"filter\": \"point\",\n  \"pixelsPerUnit\": 25,\n  \"pivot\": [0.5, "
          "0.03125],\n"
       << "  \"facing\": \"left\",\n  \"clips\": [\n";
    for (size_t r = 0; r < clips.size(); ++r) {
        js << "    {\"name\": \"" << clips[r].name << "\", \"fps\": " << clips[r].fps
           << ", \"loop\": " << (clips[r].loop ? "true" : "false") << ", \"frames\": [";
        for (size_t f = 0; f < clips[r].frames.size(); ++f) {
            Grid g = DrawFrame(ch, clips[r].frames[f]);
            int ox = static_cast<int>(f) * kFrame, oy = static_cast<int>(r) * kFrame;
            // Empty pixels are skipped, so kNone's colour is not written and the image keeps its
            // own background there.
            for (int y = 0; y < kFrame; ++y)
                for (int x = 0; x < kFrame; ++x)
                    if (uint8_t v = g.At(x, y)) s.image.Set(ox + x, oy + y, pal.c[v]);
            // The separator goes before each frame but the first, and the clip's comma below after
            // each clip but the last, as JSON allows no trailing commas.
            js << (f ? ", " : "") << "[" << ox << ", " << oy << ", " << kFrame << ", " << kFrame << "]";
        }
        js << "]}" << (r + 1 < clips.size() ? "," : "") << "\n";
    }
    js << "  ]\n}\n";
    s.sidecar = js.str();
    return s;
}

}  // namespace

// Adds a sheet to the catalogue for the smith and then one for each row of the hero table. The
// sidecar text is stored at once, while the picture for the catalogue is drawn when the entry's
// function is called.
void AddPixelFigures(Catalogue& out, const Table& hero) {
    std::vector<Character> figures{Smith()};
    for (size_t r = 0; r < hero.rows(); ++r) figures.push_back(CharacterFor(hero, r));
    // Has to come to the same size as in MakeSheet; both take it from Clips, so a new clip changes
    // the two together.
    size_t cols = 0;
    for (auto& c : Clips()) cols = std::max(cols, c.frames.size());
    int w = static_cast<int>(cols) * kFrame, h = static_cast<int>(Clips().size()) * kFrame;
    for (const auto& ch : figures) {
        std::string path = "T/Pixel/" + ch.id;
        Sheet s = MakeSheet(ch, path);  // the sidecar is known before painting
        // The function copies the character and the path, because the figures list is gone once
        // this returns. It draws the sheet again from the same two values, so the picture fits the
        // sidecar stored here.
        out.push_back(
            {path, "Pixel", w, h, [ch, path] { return MakeSheet(ch, path).image; }, s.sidecar, true});
    }
}

}  // namespace artgen
