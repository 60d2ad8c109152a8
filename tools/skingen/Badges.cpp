// The small pieces drawn whole: notification dot, coin, level badge, lock,
// star and check mark.
#include "Paint.h"
#include "Skin.h"
#include "Style.h"

namespace skingen {

using namespace style;

namespace {

const Color kBrownEdge = Color::Hex(0x4E2E0E);

// y0 and y1 are the top and bottom of the shape to be painted, so the gold gradient spans exactly
// that shape. The sheen stops two pixels above the middle: the lock body, from 29 to 57, gets
// glossBottom 41. The material is returned by value, so a caller can adjust its copy, as the coin
// does with its trim.
Material GoldMaterial(float y0, float y1) {
    Material m = Raised(Color::Hex(0xFFE38E), Color::Hex(0xD39A2E), y0, y1);
    m.outline = kBrownEdge;
    m.glow = Color::Hex(0xFFF4C4);
    m.glowWidth = 5.0f;
    m.glowAlpha = 0.25f;
    m.glossAlpha = 0.25f;
    m.glossBottom = (y0 + y1) * 0.5f - 2;
    m.shadowOffset = {0, 3};
    return m;
}

void PaintDot(Canvas& c) {
    // One pixel above the middle, which leaves room below for the shadow that falls two pixels
    // down.
    Vec2 centre{c.width() * 0.5f, c.height() * 0.5f - 1};
    const float r = 14;
    Material m = Raised(Color::Hex(0xFF6A50), Color::Hex(0xC8262A), centre.y - r, centre.y + r);
    m.outlineWidth = 1.5f;
    m.trim = kCream;
    m.trimWidth = 2.5f;
    m.glossAlpha = 0.3f;
    m.glossBottom = centre.y - 3;
    m.shadowOffset = {0, 2};
    m.shadowBlur = 1.5f;
    DrawSurface(c, Circle(centre, r), m);
}

// A gold coin stamped with a ring and its gem: the smith's own mint.
void PaintCoin(Canvas& c) {
    Vec2 centre{c.width() * 0.5f, c.height() * 0.5f - 2};
    const float r = 26;
    Material m = GoldMaterial(centre.y - r, centre.y + r);
    m.trim = kGoldDeep;
    m.trimWidth = 3.0f;
    DrawSurface(c, Circle(centre, r), m);
    // The stamped face sits a little lower than the rim: darker at the top,
    // where the rim shades it.
    FillShape(c, Circle(centre, 19.0f), Color::Hex(0xC98E2A), Color::Hex(0xF2C85A), centre.y - 19,
              centre.y + 19);
    FillShape(c, Shell(Circle(centre, 19.0f), 0.7f), Color::Hex(0x7A4A12, 0.6f));
    // The ring sits two pixels below the coin's centre to make room for the gem at its top. On the
    // 64-pixel canvas the coin's centre is at y 30, the ring's at 32 and the gem's at 21.5.
    Vec2 ring{centre.x, centre.y + 2};
    Shape band = Shell(Circle(ring, 8.5f), 2.1f);
    // A wider dark copy goes down first; the bright band painted over it leaves a thin dark edge,
    // heavier below.
    FillShape(c, Grown(Moved(band, {0, 0.8f}), 1.0f), Color::Hex(0x6A3C0E, 0.8f));
    FillShape(c, band, Color::Hex(0xFFF6D0), Color::Hex(0xF0C04E), ring.y - 11, ring.y + 11);
    Vec2 gemAt{ring.x, ring.y - 10.5f};
    Material gem = Raised(Color::Hex(0xFF9E5A), Color::Hex(0xC93A22), gemAt.y - 4, gemAt.y + 4);
    gem.outline = Color::Hex(0x5A1A0C);
    gem.outlineWidth = 1.2f;
    gem.highlightWidth = 1.2f;
    gem.shadowAlpha = 0.4f;
    gem.shadowOffset = {0, 1};
    gem.shadowBlur = 1.0f;
    DrawSurface(c, Grown(Polygon(RegularCorners(gemAt, 3.2f, 4)), 1.0f), gem);
}

// A plum hexagon in a gold frame; the level number is written over it.
void PaintLevel(Canvas& c) {
    Vec2 centre{c.width() * 0.5f, c.height() * 0.5f - 2};
    // Radius 27 grown by 6 gives 33, the same reach the gradient below uses. Change them together.
    Shape hex = Grown(Polygon(RegularCorners(centre, 27, 6)), 6.0f);
    Material m = Raised(Color::Hex(0x7C4A72), Color::Hex(0x3A2138), centre.y - 33, centre.y + 33);
    m.trim = kGoldTrim;
    m.trimWidth = 3.5f;
    m.glow = kRoseGlow;
    m.glowWidth = 8.0f;
    m.glowAlpha = 0.2f;
    m.glossAlpha = 0.12f;
    m.glossBottom = centre.y - 8;
    DrawSurface(c, hex, m);
}

void PaintLock(Canvas& c) {
    const float cx = c.width() * 0.5f;
    // The steel shackle: an arch with straight legs into the body.
    Shape arch = Intersect(Shell(Circle({cx, 24}, 11.5f), 3.6f), Above(24));
    // The legs start at y 24, where the arch is cut, and stand 11.5 either side of the middle, the
    // arch's own radius, so the pieces join. They end at 34, below the body's top at 29, so the
    // body must be drawn after the shackle to hide their ends.
    Shape legs = Union(Capsule({cx - 11.5f, 24}, {cx - 11.5f, 34}, 3.6f),
                       Capsule({cx + 11.5f, 24}, {cx + 11.5f, 34}, 3.6f));
    Material steel = Raised(Color::Hex(0xE2DCEA), Color::Hex(0x837A96), 9, 34);
    steel.highlightWidth = 1.2f;
    steel.shadowOffset = {0, 2};
    DrawSurface(c, Union(arch, legs), steel);
    const float y0 = 29, y1 = 57;
    Material body = GoldMaterial(y0, y1);
    DrawSurface(c, RoundedBox(cx - 19, y0, cx + 19, y1, 7), body);
    Shape hole =
        Union(Circle({cx, 41}, 4.2f), Grown(Polygon({{cx - 1.6f, 42}, {cx + 1.6f, 42}, {cx, 51}}), 1.2f));
    // A pale copy one pixel lower; the dark hole drawn over it leaves only a lit lower lip.
    FillShape(c, Moved(hole, {0, 1}), Color::Hex(0xFFF4C4, 0.5f));
    FillShape(c, hole, Color::Hex(0x3A2210));
}

void PaintStar(Canvas& c) {
    Vec2 centre{c.width() * 0.5f, c.height() * 0.5f + 1};
    Shape star = Grown(Polygon(StarCorners(centre, 25, 11.5f, 5)), 2.5f);
    // The gradient reaches 27 above the centre but only 24 below, because a star standing on two
    // points extends less downwards.
    DrawSurface(c, star, GoldMaterial(centre.y - 27, centre.y + 24));
}

// A green seal with a cream tick: green reads as "done" in any palette.
void PaintCheck(Canvas& c) {
    Vec2 centre{c.width() * 0.5f, c.height() * 0.5f - 2};
    const float r = 25;
    Material m = Raised(Color::Hex(0x8FD466), Color::Hex(0x3E8A37), centre.y - r, centre.y + r);
    m.outline = Color::Hex(0x173012);
    m.glow = Color::Hex(0xD8F5A0);
    m.glowWidth = 6.0f;
    m.glowAlpha = 0.25f;
    m.glossAlpha = 0.22f;
    m.glossBottom = centre.y - 4;
    DrawSurface(c, Circle(centre, r), m);
    // Both strokes share the corner point, and the union makes them one shape. Filled separately,
    // the translucent shadow would be darker where they overlap.
    Shape tick = Union(Capsule({centre.x - 11, centre.y + 1}, {centre.x - 3, centre.y + 9}, 4.2f),
                       Capsule({centre.x - 3, centre.y + 9}, {centre.x + 12, centre.y - 9}, 4.2f));
    FillShape(c, Moved(tick, {0, 1.8f}), Color::Hex(0x173012, 0.55f));
    FillShape(c, tick, kCream);
}

}  // namespace

// The empty border marks pieces that are not sliced. The painters use fixed pixel radii and
// positions, so changing a size here moves or crops a picture rather than scaling it.
void AddBadges(Catalogue& out) {
    out.push_back({"Badge_Dot", 40, 40, {}, PaintDot});
    out.push_back({"Badge_Coin", 64, 64, {}, PaintCoin});
    out.push_back({"Badge_Level", 80, 80, {}, PaintLevel});
    out.push_back({"Icon_Lock", 64, 64, {}, PaintLock});
    out.push_back({"Icon_Star", 64, 64, {}, PaintStar});
    out.push_back({"Icon_Check", 64, 64, {}, PaintCheck});
}

}  // namespace skingen
