// Hero portraits: friendly cartoon busts on a medallion of the light the hero
// asks for, 256 x 256. Everything of the face comes from the hero's
// Character (Character.h).
#include <cmath>
#include <stdexcept>

#include "Art.h"
#include "Canvas.h"
#include "Character.h"
#include "Noise.h"
#include "Palette.h"
#include "Style.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLine = 4.0f;

// A part of the figure: outlined, softly lit, darker towards its bottom.
void Part(Canvas& c, const Shape& s, Color col, float bevel = 10, float shade = 0.45f) {
    // The gradient spans the shape's own bounds, so a small ear runs through the same range of
    // tones as a large torso. Shapes joined before the call share one gradient and one outline.
    Look l = style::Lit(col.Lighter(0.1f), col.Darker(0.14f), s.bounds().y0, s.bounds().y1, kLine, bevel);
    l.shade = shade;
    c.Draw(s, l);
}

// The layout that all the painters share, in pixels with y growing downwards. PaintHero scales hw
// and eyeDx by the character's width before anything is drawn. Many features are placed from a
// fixed 128 and fixed heights, so moving head alone would leave them behind.
struct Face {
    vec2 head{128, 112};
    float hw = 54, hh = 60;  // half width and height of the head
    float eyeY = 122, eyeDx = 21, browY = 103, mouthY = 152;
};

Shape HeadShape(const Face& f) {
    // The skin, the cloak's shadow, the stubble and the trimmed hair all use this one outline, so
    // they stay aligned when the head changes.
    return Egg(f.head, f.hh, f.hw, f.hw * 0.86f);
}

// The medallion reaches from 10 to 246 across and from 4 to 240 down, which leaves the picture's
// corners unpainted. The figure is not clipped to it, so shoulders and hats may stick out.
void Backdrop(Canvas& c, const Character& ch) {
    const pal::Light& L = pal::LightOf(ch.light);
    vec2 o{128, 122};
    c.Fill(Circle(o, 118), pal::kOutline);
    // Smaller by 3 than the disc beneath, which leaves a dark rim of that width.
    c.Fill(Circle(o, 115), Linear({0, 10}, Mix(L.deep, pal::kPlum, 0.55f), {0, 230}, pal::kPlumDeep));
    c.Soft(Circle(o + vec2(0, -10), 70), L.body.WithAlpha(0.35f), 50);
    c.Fill(Circle(o, 112).Onion(1.5f), pal::kGoldDeep.WithAlpha(0.7f));
}

// Runs before the body and the head, so only what reaches past them stays visible. Styles without
// a case here have nothing behind the head.
void BackHair(Canvas& c, const Character& ch, const Face& f) {
    Color h = ch.hair;
    switch (ch.hairStyle) {
        case Hair::Long:
            Part(c, Box(f.head + vec2(0, 40), {f.hw + 10, 80}, 40), h.Darker(0.1f));
            break;
        case Hair::Ponytail: {
            Shape tail = Taper(f.head + vec2(40, -30), f.head + vec2(92, 10), f.head + vec2(70, 92), 22, 8);
            Part(c, tail, h.Darker(0.05f));
            // The tie goes on after the tail to cover the place where the hair is gathered.
            Part(c, Circle(f.head + vec2(44, -26), 12), ch.gear);
            break;
        }
        case Hair::Bob:
            Part(c, Box(f.head + vec2(0, 8), {f.hw + 10, 56}, 30), h.Darker(0.1f));
            break;
        case Hair::Braids:
            for (float sx : {-1.0f, 1.0f}) {
                Shape braid;
                // Circles of radius 11 set 17 apart overlap by 5. Joining them before Part puts
                // one outline round the whole braid instead of one round each bead.
                for (int i = 0; i < 4; ++i)
                    braid = braid | Circle(f.head + vec2(sx * (f.hw + 2), 10 + i * 17.0f), 11);
                Part(c, braid, h);
            }
            break;
        default:
            break;
    }
}

void Body(Canvas& c, const Character& ch, const Face& f) {
    float w = 92 * ch.width;
    // Spans y = 192 to 348 while the picture ends at 256, so the lower rounding is cut off and
    // only the shoulders show.
    Shape torso = Box({128, 270}, {w, 78}, 62);
    // These two wrap the shoulders and return early, so the collar, apron and pauldrons below are
    // for other headgear. The cloak is dyed with the cloth colour, the hood's cape with the gear
    // colour.
    if (ch.headgear == Headgear::Cloak || ch.headgear == Headgear::Hood) {
        Shape cloak = Egg({128, 262}, 84, w * 0.7f, w + 14);
        Part(c, cloak, ch.headgear == Headgear::Cloak ? ch.cloth : ch.gear);
        Part(c, Box({128, 262}, {w * 0.5f, 60}, 30), ch.cloth.Darker(0.1f));
        c.Fill(Circle({128, 212}, 7), pal::kGoldDeep);
        return;
    }
    Part(c, torso, ch.cloth, 16);
    // Collar and trim.
    Shape collar =
        Polygon({{128 - 34, 196}, {128, 232}, {128 + 34, 196}, {128 + 26, 190}, {128, 214}, {128 - 26, 190}});
    Part(c, collar, ch.trim, 4);
    if (ch.apron) {
        Part(c, Box({128, 262}, {46, 50}, 12), Color::Hex(0x6A4028), 6);
        // The straps run from the bib's upper corners to the shoulders and are painted over the
        // collar's layer.
        c.Fill(Segment({90, 214}, {128 - 40, 196}, 4), Color::Hex(0x4A2C1C));
        c.Fill(Segment({166, 214}, {128 + 40, 196}, 4), Color::Hex(0x4A2C1C));
    }
    if (ch.headgear == Headgear::KnightHelm) {  // pauldrons
        for (float sx : {-1.0f, 1.0f})
            c.Draw(Ellipse({128 + sx * (w - 22), 218}, {34, 22}),
                   style::Metal(ch.gear.Lighter(0.3f), ch.gear.Darker(0.3f), 196, 240, kLine, 10));
    }
    (void)f;
}

void Neck(Canvas& c, const Character& ch, const Face& f) {
    // Spans y = 152 to 196: the head, drawn later and ending at 172, hides the upper part, and the
    // lower end overlaps the collar, which starts at 190.
    Part(c, Box({128, f.head.y + 62}, {17 * ch.width, 22}, 8), ch.skin.Darker(0.12f), 4);
}

void Ears(Canvas& c, const Character& ch, const Face& f) {
    // These three cover the sides of the head, where ears would poke through.
    if (ch.headgear == Headgear::Hood || ch.headgear == Headgear::Cloak ||
        ch.headgear == Headgear::KnightHelm)
        return;
    for (float sx : {-1.0f, 1.0f}) {
        // Set 2 inside the head's half width, so the head painted afterwards covers the inner half
        // and the ear looks attached.
        vec2 at = f.head + vec2(sx * (f.hw - 2), 12);
        Part(c, Ellipse(at, {11, 14}), ch.skin, 5);
        c.Fill(Ellipse(at + vec2(sx * 1.5f, 1), {4.5f, 7}), ch.skin.Darker(0.18f));
    }
}

// The side is -1 for the left of the picture and 1 for the right. Only the glowing eyes use it, to
// lean in mirrored directions; the highlights sit at the upper left in both eyes, in keeping with
// one light source.
void Eye(Canvas& c, const Character& ch, vec2 at, float side) {
    Color ink = pal::kOutline;
    switch (ch.eyeStyle) {
        case Eyes::Happy:
            // An angle of -kPi / 2 is the top of the circle, so the arc bows upwards like an eye
            // closed by a smile.
            c.Fill(Arc(at + vec2(0, 5), 9, 2.6f, -kPi / 2, kPi * 0.36f), ink);
            break;
        case Eyes::Sleepy: {
            // The box starts at the eye's centre and so cuts off the upper half; the line drawn
            // over the cut becomes the heavy lid.
            Shape eye = Ellipse(at + vec2(0, 1), {7.5f, 8.5f}) & Box(at + vec2(0, 8), {10, 8});
            c.Fill(eye, ch.eyes.Darker(0.35f));
            c.Fill(Segment(at + vec2(-9, 1), at + vec2(9, 1), 2.2f), ink);
            c.Fill(Circle(at + vec2(-2.5f, 4), 1.8f), Color{1, 1, 1, 0.9f});
            break;
        }
        case Eyes::Glow:
            c.Glow(Ellipse(at, {7, 4}), ch.eyes.WithAlpha(0.8f), 12);
            c.Fill(Ellipse(at, {7, 4}).Rotated(side * 0.25f, at), ch.eyes.Lighter(0.4f));
            break;
        // Round, determined and worried eyes share this drawing, and it is mainly the tilt in
        // Brows that tells them apart.
        default: {
            Shape eye = Ellipse(at, {7.5f, 9.5f});
            c.Fill(eye.Grown(1), ink);
            c.Fill(eye,
                   Linear(at + vec2(0, -9), ch.eyes.Darker(0.4f), at + vec2(0, 9), ch.eyes.Lighter(0.15f)));
            c.Fill(Circle(at + vec2(-2.5f, -3.5f), 2.8f), Color{1, 1, 1, 1});
            c.Fill(Circle(at + vec2(2.5f, 3.5f), 1.4f), Color{1, 1, 1, 0.8f});
            if (ch.eyeStyle == Eyes::Worried)  // the lower lid trembles a little
                c.Fill(Arc(at + vec2(0, -2), 12, 1.2f, kPi / 2, 0.6f), ink.WithAlpha(0.5f));
            break;
        }
    }
}

void Brows(Canvas& c, const Character& ch, const Face& f) {
    if (ch.headgear == Headgear::Cloak) return;
    Color b = (ch.old ? ch.hair.Lighter(0.3f) : ch.hair).Darker(0.25f);
    float thick = ch.old || ch.beard == Beard::Full ? 4.0f : 3.0f;
    for (float sx : {-1.0f, 1.0f}) {
        // Must be the same side that FaceDetails covers with the patch.
        if (ch.eyepatch && sx < 0) continue;
        vec2 at{128 + sx * f.eyeDx, f.browY};
        float tilt = 0;  // positive lowers the inner end
        if (ch.eyeStyle == Eyes::Determined) tilt = 4;
        if (ch.eyeStyle == Eyes::Worried) tilt = -4;
        if (ch.eyeStyle == Eyes::Happy) tilt = -1;
        // A tilt of 4 puts the inner end 4 lower and the outer end 2 higher, a frown. Worried eyes
        // use -4, which raises the inner ends instead.
        vec2 inner = at + vec2(-sx * 9, tilt), outer = at + vec2(sx * 9, -tilt * 0.5f);
        c.Fill(Taper(inner, at + vec2(0, -3), outer, thick, thick * 0.6f), b);
    }
}

void Mouth_(Canvas& c, const Character& ch, const Face& f) {
    vec2 m{128, f.mouthY};
    Color ink = pal::kOutline;
    switch (ch.mouth) {
        case Mouth::Smile:
            // The circle's centre lies 10 above the mouth and its radius is 12, so the smile's
            // lowest point is 2 below the mouth's position.
            c.Fill(Arc(m + vec2(0, -10), 12, 2.2f, kPi / 2, 0.75f), ink);
            break;
        case Mouth::Grin: {
            // The box begins 1 above the mouth's position and trims the ellipse there, giving a
            // flat upper lip over a round lower one.
            Shape open = Ellipse(m + vec2(0, 1), {14, 10}) & Box(m + vec2(0, 8), {16, 9});
            c.Fill(open.Grown(1.5f), ink);
            c.Fill(open, Color::Hex(0x7A2A2E));
            // Teeth and tongue are clipped to the opening, so their plain box and circle take on
            // the mouth's shape without touching the outline.
            c.FillClipped(Box(m + vec2(0, 1.5f), {14, 2.5f}), open, Solid(Color::Hex(0xFFF8F0)));
            c.FillClipped(Circle(m + vec2(0, 14), 8), open, Solid(Color::Hex(0xE86A6A)));
            break;
        }
        case Mouth::Smirk:
            c.Fill(Curve(m + vec2(-11, 1), m + vec2(2, 5), m + vec2(12, -4), 2.2f), ink);
            break;
        case Mouth::Small:
            c.Fill(Ellipse(m + vec2(0, 1), {4.5f, 3.5f}).Grown(1), ink);
            c.Fill(Ellipse(m + vec2(0, 1), {4.5f, 3.5f}), Color::Hex(0x9A3A3E));
            break;
        case Mouth::Hidden:
            break;
    }
}

void FaceDetails(Canvas& c, const Character& ch, const Face& f) {
    Shape head = HeadShape(f);
    Color shadow = ch.skin.Darker(0.16f);
    // Returns before the nose, brows and mouth, so a cloaked figure shows nothing but eyes
    // whatever its other traits say.
    if (ch.headgear == Headgear::Cloak) {
        // The hood throws the whole face into shadow; the eyes glow out of it.
        c.FillClipped(head, head, Solid(Color::Hex(0x1A1218).WithAlpha(0.92f)));
        for (float sx : {-1.0f, 1.0f}) Eye(c, ch, {128 + sx * f.eyeDx, f.eyeY}, sx);
        return;
    }
    if (ch.blush || ch.beard == Beard::Full)
        for (float sx : {-1.0f, 1.0f})
            c.Soft(Ellipse({128 + sx * 33 * ch.width, 142}, {11, 6}), Color::Hex(0xF07A7A).WithAlpha(0.45f),
                   4);
    if (ch.freckles)
        for (float sx : {-1.0f, 1.0f})
            for (int i = 0; i < 3; ++i)
                c.Fill(Circle({128 + sx * (28.0f + i * 5.0f), 138.0f + (i % 2) * 4.0f}, 1.5f),
                       Color::Hex(0xB86A48).WithAlpha(0.8f));
    // The arcs are centred on angle 0 on the right and kPi on the left, so they open outwards in
    // mirror image. The second pair is turned by 0.3, which tips both creases upwards.
    if (ch.old)
        for (float sx : {-1.0f, 1.0f}) {
            c.Fill(Arc({128 + sx * (f.eyeDx + 14), f.eyeY}, 6, 1.0f, sx > 0 ? 0 : kPi, 0.5f),
                   shadow.Darker(0.15f));
            c.Fill(Arc({128 + sx * 20, 150}, 14, 1.0f, sx > 0 ? -0.3f : kPi + 0.3f, 0.4f),
                   shadow.Darker(0.1f));
        }
    // The patch replaces the eye on the left of the picture. Its strap is drawn first, so the
    // patch covers the middle of it, and the loop moves on without calling Eye.
    for (float sx : {-1.0f, 1.0f}) {
        vec2 at{128 + sx * f.eyeDx, f.eyeY};
        if (ch.eyepatch && sx < 0) {
            c.Fill(Segment({128 - f.hw + 2, f.eyeY - 22}, {128 + f.hw - 6, f.eyeY - 30}, 2.2f),
                   pal::kOutline);
            c.Draw(Ellipse(at, {12, 11}),
                   style::Lit(Color::Hex(0x3A2A2A), Color::Hex(0x1A1212), at.y - 11, at.y + 11, 2, 4));
            continue;
        }
        Eye(c, ch, at, sx);
    }
    // Nose.
    c.Fill(Ellipse({128, 137}, {5.5f * ch.width, 4.5f}), shadow.WithAlpha(0.8f));
    c.Fill(Circle({126, 135.5f}, 1.6f), Color{1, 1, 1, 0.35f});
    // Fixed points on the right of the picture, the side that the patch leaves free.
    if (ch.scar) c.Fill(Segment({146, 128}, {158, 148}, 1.6f), Color::Hex(0xB4605A));
    if (ch.bandage) {
        vec2 at{128 + 34, 142};
        Shape plaster = Box(at, {12, 5}, 2).Rotated(-0.5f, at);
        Part(c, plaster, Color::Hex(0xF6E0C0), 2);
        c.Fill(Segment(at + vec2(-3, -3), at + vec2(3, 3), 0.8f) |
                   Segment(at + vec2(3, -3), at + vec2(-3, 3), 0.8f),
               Color::Hex(0xC8A080));
    }
    // Brows and mouth follow the eyes, and the glasses come last so that their rims lie over all
    // of them.
    Brows(c, ch, f);
    Mouth_(c, ch, f);
    if (ch.glasses)
        for (float sx : {-1.0f, 1.0f}) {
            c.Fill(Circle({128 + sx * f.eyeDx, f.eyeY + 2}, 13).Onion(1.8f), pal::kGoldDeep.Darker(0.3f));
            c.Fill(Segment({128 - 8, f.eyeY}, {128 + 8, f.eyeY}, 1.6f), pal::kGoldDeep.Darker(0.3f));
        }
}

// Comes after FaceDetails, so a beard or moustache may cover the mouth that is already there.
void FacialHair(Canvas& c, const Character& ch, const Face& f) {
    // Age lightens each beard but the full one, which keeps the plain hair colour.
    Color h = ch.old && ch.beard != Beard::Full ? ch.hair.Lighter(0.25f) : ch.hair;
    vec2 m{128, f.mouthY};
    switch (ch.beard) {
        case Beard::None:
            break;
        case Beard::Stubble: {
            Shape jaw = HeadShape(f) & Box({128, f.head.y + 48}, {f.hw, 22});
            // Seeding from the id gives a hero the same stubble at each painting. The 77 makes the
            // sequence differ from the one that FrontHair starts from the bare hash.
            Rng r(HashText(ch.id) ^ 77);
            for (int i = 0; i < 70; ++i) {
                vec2 at{r.Range(128 - f.hw, 128 + f.hw), r.Range(f.head.y + 30, f.head.y + 62)};
                // Keeps dots 2 inside the jaw's edge and out of a diamond round the mouth, 14 to
                // each side and about 9 up and down. Rejected points are not drawn again, so 70 is
                // the number of tries and fewer dots appear.
                if (jaw(at) < -2 && std::fabs(at.x - 128) + std::fabs(at.y - m.y) * 1.5f > 14)
                    c.Fill(Circle(at, 1.1f), h.Darker(0.3f).WithAlpha(0.55f));
            }
            Part(c, Taper(m + vec2(-18, -2), m + vec2(0, -12), m + vec2(18, -2), 5, 5), h.Darker(0.1f), 3);
            break;
        }
        case Beard::Mustache:
            for (float sx : {-1.0f, 1.0f})
                Part(c, Taper(m + vec2(0, -8), m + vec2(sx * 14, -14), m + vec2(sx * 24, -2), 7, 3), h, 3);
            break;
        case Beard::Full: {
            Shape beard = Egg({128, f.mouthY + 14}, 34, f.hw * 0.95f, f.hw * 0.65f) |
                          Circle({128 - 26, f.mouthY + 30}, 16) | Circle({128 + 26, f.mouthY + 30}, 16) |
                          Circle({128, f.mouthY + 40}, 18);
            // The hole leaves the lips free of the beard's fill. The moustache drawn further down
            // can still overlap them, so the mouth is painted a second time at the end.
            beard = beard - Ellipse(m + vec2(0, 1), {11, 8});
            Part(c, beard, h, 10);
            for (int i = 0; i < 3; ++i)
                c.Fill(Curve({110.0f + i * 18, f.mouthY + 18}, {114.0f + i * 18, f.mouthY + 30},
                             {108.0f + i * 18, f.mouthY + 42}, 1.3f),
                       h.Darker(0.25f));
            // Bread crumbs in the beard.
            c.Draw(Box({112, 190}, {6, 4}, 2).Rotated(0.4f, {112, 190}),
                   style::Lit(Color::Hex(0xE8B070), Color::Hex(0xB07A3A), 186, 194, 1.5f, 2));
            for (float sx : {-1.0f, 1.0f})
                Part(c, Taper(m + vec2(0, -8), m + vec2(sx * 16, -16), m + vec2(sx * 28, -4), 8, 4),
                     h.Lighter(0.08f), 3);
            // Its mouth shows through.
            Mouth_(c, ch, f);
            break;
        }
        case Beard::LongWhite: {
            // No hole is cut for the mouth, so this beard suits Mouth::Hidden; another mouth would
            // be painted over.
            Shape beard = Egg({128, f.mouthY + 30}, 52, f.hw * 0.9f, 16) |
                          Box({128, f.mouthY + 4}, {f.hw * 0.85f, 14}, 12);
            Part(c, beard, h, 12);
            // The strands start 15 apart and end only 3 apart, so they run together towards the
            // beard's narrow tip.
            for (int i = 0; i < 4; ++i)
                c.Fill(Curve({106.0f + i * 15, f.mouthY + 10}, {110.0f + i * 13, f.mouthY + 40},
                             {124.0f + i * 3, f.mouthY + 70}, 1.2f),
                       h.Darker(0.18f));
            for (float sx : {-1.0f, 1.0f})
                Part(c, Taper(m + vec2(0, -6), m + vec2(sx * 16, -12), m + vec2(sx * 30, 4), 8, 4),
                     h.Lighter(0.05f), 3);
            break;
        }
    }
}

// The hair's cap over the head, with the fringe hanging into the forehead.
void FrontHair(Canvas& c, const Character& ch, const Face& f) {
    // Age mixes in a fixed grey here, while brows and beards are lightened instead, so their tones
    // differ a little.
    Color h = ch.old ? Mix(ch.hair, Color::Hex(0xD8D6DA), 0.45f) : ch.hair;
    // The box ends 20 above the head's centre and cuts the cap off at y = 92, which leaves the
    // forehead and the brows at 103 free. The ellipse rises 8 above the skull to give the hair
    // some thickness.
    Shape cap =
        Ellipse(f.head + vec2(0, -12), {f.hw + 3, f.hh - 4}) & Box(f.head + vec2(0, -52), {f.hw + 10, 32});
    // Sideburns down the temples.
    for (float sx : {-1.0f, 1.0f}) cap = cap | Box(f.head + vec2(sx * (f.hw - 7), -14), {7, 12}, 6);
    Shape hair;
    switch (ch.hairStyle) {
        case Hair::Bald: {
            // A horseshoe of hair over the ears.
            if (ch.headgear == Headgear::WizardHat) {
                for (float sx : {-1.0f, 1.0f})
                    hair = hair | Ellipse(f.head + vec2(sx * (f.hw - 4), -2), {12, 20});
            }
            break;
        }
        case Hair::Spiky: {
            hair = cap;
            for (int i = 0; i < 5; ++i) {
                // Five spikes at 80, 104, 128, 152 and 176. The middle one is tallest, each step
                // outwards loses 8 in height, and the tips lean away from the centre.
                float x = 128 - 48 + i * 24.0f;
                hair = hair | Polygon({{x - 16, f.head.y - 44},
                                       {x + 4 + (i - 2) * 5.0f, f.head.y - 80 + std::abs(i - 2) * 8.0f},
                                       {x + 16, f.head.y - 44}});
            }
            // The fringe: three points over the forehead.
            for (int i = 0; i < 3; ++i) {
                float x = 128 - 26 + i * 24.0f;
                hair =
                    hair | Polygon({{x - 16, f.head.y - 30}, {x + 6, f.head.y - 6}, {x + 14, f.head.y - 30}});
            }
            break;
        }
        case Hair::Messy: {
            hair = cap;
            Rng r(HashText(ch.id));
            for (int i = 0; i < 7; ++i) {
                // Runs from 1.05 to 1.95 times kPi, which is from the left over the crown to the
                // right, since negative sines point up here.
                float a = kPi * (1.05f + i * 0.15f);
                vec2 at = f.head + vec2(std::cos(a), std::sin(a)) * (f.hh - 4);
                hair = hair | Taper(at, at + vec2(std::cos(a) * 10, std::sin(a) * 14 - 4),
                                    at + vec2(std::cos(a + 0.7f) * 22, std::sin(a + 0.7f) * 22), 12, 2);
            }
            for (int i = 0; i < 4; ++i) {
                float x = 128 - 34 + i * 22.0f;
                // Only the ends of the fringe are random, by up to 3 either way. The generator
                // starts from the id, so the same hero keeps the same tousle.
                hair = hair | Taper({x - 6, f.head.y - 40}, {x + 4, f.head.y - 24},
                                    {x + 10 + r.Range(-3, 3), f.head.y - 8}, 10, 2);
            }
            break;
        }
        case Hair::Bob: {
            // The front locks end 44 below the head's centre, and the panel from BackHair carries
            // the bob on down to 64.
            hair = cap | Box(f.head + vec2(0, -26), {f.hw + 6, 16}, 8);
            for (float sx : {-1.0f, 1.0f}) hair = hair | Box(f.head + vec2(sx * (f.hw - 2), 4), {12, 40}, 10);
            break;
        }
        default: {  // a tidy cap with a side-swept fringe
            hair = cap;
            hair = hair | Taper(f.head + vec2(-f.hw + 4, -40), f.head + vec2(-10, -50),
                                f.head + vec2(24, -18), 14, 4);
            hair = hair |
                   Taper(f.head + vec2(f.hw - 4, -38), f.head + vec2(30, -36), f.head + vec2(14, -22), 12, 3);
            // The trim has to come before the bun and the side locks are added, because they reach
            // beyond the head and would be cut away.
            hair = hair & HeadShape(f).Grown(5);  // short hair hugs the head
            if (ch.hairStyle == Hair::Bun) hair = hair | Circle(f.head + vec2(0, -f.hh - 6), 20);
            if (ch.hairStyle == Hair::Long || ch.hairStyle == Hair::Ponytail || ch.hairStyle == Hair::Braids)
                for (float sx : {-1.0f, 1.0f})
                    hair =
                        hair | Taper(f.head + vec2(sx * (f.hw - 6), -30), f.head + vec2(sx * (f.hw + 4), 0),
                                     f.head + vec2(sx * (f.hw - 2), 34), 12, 6);
            break;
        }
    }
    // A bald head leaves by this way, so Part is not asked for the bounds of an empty shape.
    if (hair.empty()) return;
    Part(c, hair, h, 12);
    // A soft shine on the hair.
    c.FillClipped(Arc(f.head + vec2(-6, -4), f.hh - 14, 3.5f, -kPi / 2 - 0.5f, 0.45f), hair,
                  Solid(Color{1, 1, 1, 0.35f}));
}

// Painted last, over face and hair. The hoods and the helm therefore have an opening cut out of
// them, through which the finished face shows.
void Headwear(Canvas& c, const Character& ch, const Face& f) {
    vec2 top = f.head + vec2(0, -f.hh);
    Color g = ch.gear;
    switch (ch.headgear) {
        case Headgear::None:
            break;
        case Headgear::Cloak: {
            Shape opening = Egg(f.head + vec2(0, 14), f.hh - 8, f.hw - 8, f.hw * 0.72f);
            Shape hood = (Ellipse(f.head + vec2(0, -2), {f.hw + 20, f.hh + 16}) |
                          Polygon({f.head + vec2(-30, -f.hh - 4), f.head + vec2(6, -f.hh - 34),
                                   f.head + vec2(34, -f.hh + 4)})) -
                         opening;
            // What remains of this difference inside the opening is a band 14 wide along its rim.
            // It goes on before the hood, whose outline then covers the band's outer edge.
            c.FillClipped(opening.Grown(30) - opening.Grown(-14), opening,
                          Solid(Color::Hex(0x0C080A).WithAlpha(0.7f)));
            Part(c, hood, ch.cloth, 16);
            c.FillClipped(opening.Grown(3).Onion(2), hood, Solid(ch.trim.WithAlpha(0.35f)));
            break;
        }
        case Headgear::Headband: {
            // The box keeps the range from 36 to 12 above the head's centre. That removes the
            // ring's upper arc, so only the front of the band shows and it seems to pass behind
            // the head.
            Shape band = Ellipse(f.head + vec2(0, -30), {f.hw + 3, 14}).Onion(5) &
                         Box(f.head + vec2(0, -24), {f.hw + 10, 12});
            Part(c, band, g, 4);
            Part(c,
                 Taper(f.head + vec2(f.hw - 2, -28), f.head + vec2(f.hw + 24, -34),
                       f.head + vec2(f.hw + 30, -6), 6, 3),
                 g.Darker(0.1f), 3);
            c.Draw(Box(f.head + vec2(0, -27), {10, 6}, 2),
                   style::Metal(pal::kCream, pal::kIron, f.head.y - 33, f.head.y - 21, 2, 3));
            break;
        }
        case Headgear::Bandana: {
            // The ellipse alone would come down over the eyes; the box stops the cloth 18 above
            // the head's centre with a straight hem.
            Shape cloth = Ellipse(f.head + vec2(0, -20), {f.hw + 6, f.hh - 10}) &
                          Box(f.head + vec2(0, -52), {f.hw + 10, 34});
            Part(c, cloth, g, 10);
            Part(c,
                 Taper(f.head + vec2(f.hw - 6, -30), f.head + vec2(f.hw + 20, -24),
                       f.head + vec2(f.hw + 22, 0), 9, 4),
                 g.Darker(0.1f), 3);
            for (int i = 0; i < 5; ++i)
                c.FillClipped(Circle(f.head + vec2(-36 + i * 18.0f, -40 + (i % 2) * 10.0f), 3), cloth,
                              Solid(pal::kCream.WithAlpha(0.8f)));
            break;
        }
        case Headgear::Leaf: {
            vec2 at = f.head + vec2(-f.hw + 10, -44);
            Shape leaf = (Circle(at + vec2(8, 0), 16) & Circle(at + vec2(-8, 0), 16)).Rotated(-0.7f, at);
            Part(c, leaf, g, 5);
            c.Fill(Segment(at + vec2(-9, 9), at + vec2(8, -8), 1.3f), g.Darker(0.35f));
            // Turned about its own place first and shifted afterwards. The other way round, it
            // would swing about the first leaf.
            Shape leaf2 = (Circle(at + vec2(6, 0), 12) & Circle(at + vec2(-6, 0), 12))
                              .Rotated(0.6f, at)
                              .Moved({20, -4});
            Part(c, leaf2, g.Lighter(0.1f), 4);
            // A little flower.
            vec2 fl = at + vec2(10, 12);
            // Five petals at steps of 72 degrees, each outlined by itself. The yellow centre
            // follows the loop and hides the place where they meet.
            for (int i = 0; i < 5; ++i) {
                float a = i * 2 * kPi / 5;
                Part(c, Circle(fl + 6.0f * vec2(std::cos(a), std::sin(a)), 5), Color::Hex(0xF7F0F4), 2);
            }
            c.Fill(Circle(fl, 3.5f), pal::kGold);
            break;
        }
        case Headgear::MinerHelmet: {
            // The dome is cut flat 14 above the head's centre, and the brim, which spans 23 to 9
            // above it, is drawn over that cut.
            Shape dome =
                Ellipse(f.head + vec2(0, -24), {f.hw + 8, 48}) & Box(f.head + vec2(0, -50), {f.hw + 14, 36});
            Shape brim = Box(f.head + vec2(0, -16), {f.hw + 16, 7}, 6);
            c.Draw(dome,
                   style::Metal(g.Lighter(0.25f), g.Darker(0.3f), top.y - 20, f.head.y - 10, kLine, 16));
            c.Draw(brim,
                   style::Metal(g.Lighter(0.1f), g.Darker(0.35f), f.head.y - 23, f.head.y - 9, kLine, 5));
            vec2 lamp = f.head + vec2(0, -46);
            // The glow goes first so that the lamp's housing and bulb stay crisp on top of it.
            c.Glow(Circle(lamp, 12), Color::Hex(0xFFF2B0).WithAlpha(0.8f), 26);
            c.Draw(Circle(lamp, 12),
                   style::Metal(pal::kIron.Lighter(0.3f), pal::kIronDeep, lamp.y - 12, lamp.y + 12, 3, 4));
            c.Fill(Circle(lamp, 7.5f),
                   Radial(lamp + vec2(-2, -2), 8, Color::Hex(0xFFFFF0), Color::Hex(0xFFD860)));
            break;
        }
        case Headgear::Hood: {
            // Built like the cloak's hood, but with the face left visible. The shadow is the
            // opening minus itself moved down by 10, which leaves a crescent under the upper rim.
            Shape opening = Egg(f.head + vec2(0, 12), f.hh - 8, f.hw - 4, f.hw * 0.8f);
            Shape hood = (Ellipse(f.head + vec2(0, -2), {f.hw + 20, f.hh + 16}) |
                          Polygon({f.head + vec2(-24, -f.hh - 8), f.head + vec2(20, -f.hh - 30),
                                   f.head + vec2(30, -f.hh)})) -
                         opening;
            // The hood's shadow falls on the brow.
            c.FillClipped(opening.Grown(20) - opening.Moved({0, 10}), opening,
                          Solid(Color::Hex(0x10141C).WithAlpha(0.35f)));
            Part(c, hood, g.Lighter(0.12f), 14);
            c.FillClipped(Taper(f.head + vec2(-f.hw - 8, -10), f.head + vec2(-f.hw, -60),
                                f.head + vec2(8, -f.hh - 10), 3, 1),
                          hood, Solid(g.Lighter(0.4f).WithAlpha(0.6f)));
            c.FillClipped(Ellipse(f.head + vec2(0, -2), {f.hw + 20, f.hh + 16}).Onion(3), hood,
                          Solid(ch.trim.WithAlpha(0.25f)));
            break;
        }
        case Headgear::KnightHelm: {
            // The window cut for the face starts 12 above the head's centre, at y = 100, so the
            // brows at 103 still show beneath the raised visor.
            Shape helm = Ellipse(f.head + vec2(0, -4), {f.hw + 12, f.hh + 10}) -
                         Box(f.head + vec2(0, 26), {f.hw - 12, 38}, 16);
            Look m = style::Metal(g.Lighter(0.35f), g.Darker(0.35f), top.y - 10, f.head.y + 60, kLine, 16);
            Shape plume = Taper(top + vec2(0, 0), top + vec2(30, -40), top + vec2(70, -26), 14, 5);
            // Drawn ahead of the helm, which then covers the root of the plume.
            Part(c, plume, Color::Hex(0xD63A3A), 6);
            c.Draw(helm, m);
            // The visor, pushed up.
            Shape visor = Box(f.head + vec2(0, -28), {f.hw + 4, 12}, 10);
            c.Draw(visor,
                   style::Metal(g.Lighter(0.2f), g.Darker(0.4f), f.head.y - 40, f.head.y - 16, kLine, 6));
            for (int i = 0; i < 4; ++i)
                c.Fill(Box(f.head + vec2(-27 + i * 18.0f, -28), {5, 2.5f}, 1), pal::kOutline.WithAlpha(0.8f));
            c.Fill(Segment(top + vec2(0, 6), f.head + vec2(0, -42), 3), ch.trim);
            break;
        }
        case Headgear::WizardHat: {
            Shape cone = Polygon({f.head + vec2(-f.hw - 6, -30), f.head + vec2(22, -106),
                                  f.head + vec2(46, -94), f.head + vec2(f.hw + 6, -30)});
            Part(c, cone, g, 12);
            // The wide ellipse of the brim hides the straight lower edge of the cone, so it must
            // follow it.
            Part(c, Ellipse(f.head + vec2(0, -30), {f.hw + 24, 13}), g.Darker(0.08f), 6);
            c.FillClipped(Box(f.head + vec2(0, -44), {f.hw + 10, 6}), cone, Solid(ch.trim));
            style::Sparkle(c, f.head + vec2(-6, -82), 12, ch.trim);
            style::Sparkle(c, f.head + vec2(24, -110), 8, ch.trim);
            break;
        }
        case Headgear::Talisman: {
            // A round hat with a paper talisman hanging over the brow.
            Shape hat = Ellipse(f.head + vec2(0, -44), {f.hw + 14, 22}) |
                        Ellipse(f.head + vec2(0, -56), {f.hw - 10, 22});
            Part(c, hat, ch.trim.Darker(0.1f), 10);
            vec2 at = f.head + vec2(16, -36);
            // The paper turns about a point near its upper end, so it looks hung from the hat. The
            // hat takes the trim colour and the paper the gear colour.
            Shape paper = Box(at + vec2(0, 20), {10, 24}, 2).Rotated(0.12f, at);
            Part(c, paper, g, 3);
            c.FillClipped(
                Segment(at + vec2(0, 6), at + vec2(2, 34), 1.4f) | Circle(at + vec2(1, 14), 4).Onion(1.1f),
                paper, Solid(Color::Hex(0xC8324A)));
            break;
        }
        case Headgear::MissingCrown: {
            // The crown went for a horse: only its outline is left, drawn in dashes.
            std::vector<vec2> pts = {{-34, 0},  {-40, -30}, {-18, -14}, {0, -38},
                                     {18, -14}, {40, -30},  {34, 0}};
            vec2 at = f.head + vec2(0, -f.hh - 4);
            // Seven points make six strokes that are left open at the bottom. The test on i + 1
            // keeps pts[i + 1] inside the list.
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                vec2 a = at + pts[i], b = at + pts[i + 1];
                for (int k = 0; k < 3; ++k) {
                    // Each stroke carries three dashes, covering roughly 0.04 to 0.24, 0.37 to
                    // 0.57 and 0.71 to 0.91 of its length.
                    float t0 = k / 3.0f + 0.04f, t1 = t0 + 0.2f;
                    c.Fill(Segment(glm::mix(a, b, t0), glm::mix(a, b, t1), 2.2f), ch.trim.WithAlpha(0.85f));
                }
            }
            c.Fill(Segment(at + pts[0], at + pts.back(), 2.2f), ch.trim.WithAlpha(0.0f));
            break;
        }
    }
}

// The calls run from back to front, and each painter counts on the earlier layers being there, so
// their order is part of the drawing.
Image PaintHero(const Character& ch) {
    return Render(256, 256, 1.0f, [&](Canvas& c) {
        Face f;
        // Scaled before the first painter runs, since hair, ears, beard and hats all measure from
        // hw. The head's height stays the same for everyone.
        f.hw *= ch.width;
        f.eyeDx *= ch.width;
        Backdrop(c, ch);
        BackHair(c, ch, f);
        Body(c, ch, f);
        Neck(c, ch, f);
        Ears(c, ch, f);
        Shape head = HeadShape(f);
        Look skin = style::Lit(ch.skin.Lighter(0.06f), ch.skin.Darker(0.08f), f.head.y - f.hh,
                               f.head.y + f.hh, kLine, 18);
        // Gentler than the 0.45 that Part uses by default, so the bevel does not darken the cheeks
        // as strongly as it does cloth.
        skin.shade = 0.35f;
        c.Draw(head, skin);
        FaceDetails(c, ch, f);
        FacialHair(c, ch, f);
        FrontHair(c, ch, f);
        Headwear(c, ch, f);
    });
}

}  // namespace

void AddHeroes(Catalogue& out, const Table& hero) {
    for (size_t r = 0; r < hero.rows(); ++r) {
        const std::string& id = hero.Cell(r, "id");
        std::string where = hero.name() + " row " + std::to_string(r + 2) + " (" + id + ")";
        // One faulty row stops the whole list instead of being skipped. The id is required because
        // it seeds the hero's looks.
        if (id.empty()) throw std::runtime_error(where + ": the hero has no id");
        std::string path = PicturePath(hero.Cell(r, "icon"), "T/Hero/", where);
        // The looks are settled now, while the table is at hand. The stored painter holds its own
        // copy and needs neither the table nor this loop later.
        Character ch = CharacterFor(hero, r);
        out.push_back({path, "Hero", 256, 256, [ch] { return PaintHero(ch); }});
    }
}

}  // namespace artgen
