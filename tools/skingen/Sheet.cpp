#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace skingen {

namespace {

constexpr int kSheetWidth = 1600;
constexpr int kGap = 20;
// The pictures at their own size flow in the left part; a mock screen built
// from them stands on the right, to judge how they look together.
constexpr int kFlowWidth = 860;
constexpr int kMockX = 900, kMockW = 680, kMockH = 1350;

struct Placed {
    size_t index;
    int x, y, w, h;
    bool sliced;
};

// The row a picture belongs to: its name up to the state or kind.
std::string RowKey(const std::string& name) {
    size_t cut = name.find('_');
    std::string head = name.substr(0, cut);
    if (head == "Btn" && cut != std::string::npos) return name.substr(0, name.find('_', cut + 1));
    return head;
}

// Source coordinate of a destination offset along one axis of a slice.
float SliceMap(float at, int dstLen, int srcLen, int lo, int hi) {
    if (dstLen <= 0) return 0;
    int mid = srcLen - lo - hi, dstMid = dstLen - lo - hi;
    if (dstMid <= 0) return at * srcLen / dstLen;  // smaller than its corners: shrink evenly
    if (at < lo) return at;
    if (at >= dstLen - hi) return srcLen - (dstLen - at);
    return lo + (at - lo) * mid / dstMid;
}

void DrawWhole(Canvas& dst, const Canvas& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) dst.OverPremul(x + i, y + j, src.At(i, j));
}

// Finds pictures by name for the mock screen.
class Pieces {
public:
    Pieces(const Catalogue& images, const std::vector<Canvas>& pictures)
        : images_(images), pictures_(pictures) {}
    // Sliced into the rectangle, or whole (scaled) when it has no border.
    void Put(Canvas& dst, const std::string& name, int x, int y, int w, int h) const {
        for (size_t i = 0; i < images_.size(); ++i) {
            if (images_[i].name != name) continue;
            DrawSliced(dst, pictures_[i], images_[i].border, x, y, w, h);
            return;
        }
    }
    void Put(Canvas& dst, const std::string& name, int x, int y) const {
        for (size_t i = 0; i < images_.size(); ++i)
            if (images_[i].name == name) DrawWhole(dst, pictures_[i], x, y);
    }

private:
    const Catalogue& images_;
    const std::vector<Canvas>& pictures_;
};

// A dialog as a screen would build it: a card, bars for the three lights, a
// list in its frame, buttons, badges, and the tip banner under it.
void DrawMock(Canvas& dst, const Pieces& p, int x, int y) {
    const int w = kMockW;
    p.Put(dst, "Panel_Dialog", x, y, w, 1000);
    p.Put(dst, "Btn_Close_Normal", x + w - 84, y + 44);
    p.Put(dst, "Badge_Dot", x + w - 40, y + 36);

    int cx = x + 40, cw = w - 80;
    p.Put(dst, "Panel_Card", cx, y + 130, cw, 200);
    p.Put(dst, "Badge_Level", cx + 24, y + 156);
    p.Put(dst, "Icon_Star", cx + 130, y + 164);
    p.Put(dst, "Icon_Star", cx + 196, y + 164);
    p.Put(dst, "Icon_Star", cx + 262, y + 164);
    p.Put(dst, "Icon_Lock", cx + cw - 90, y + 164);
    p.Put(dst, "Badge_Coin", cx + 24, y + 250);
    p.Put(dst, "Tip_Bubble", cx + 110, y + 240, 300, 120);

    p.Put(dst, "Panel_Inset", cx, y + 370, cw, 210);
    const char* fills[] = {"Bar_Fill_Plain", "Bar_Fill_Seal", "Bar_Fill_Slayer"};
    const double amounts[] = {0.72, 0.38, 0.9};
    for (int i = 0; i < 3; ++i) {
        int by = y + 396 + i * 60, bw = cw - 150;
        p.Put(dst, "Bar_Track", cx + 24, by, bw, 44);
        p.Put(dst, fills[i], cx + 28, by + 4, static_cast<int>((bw - 8) * amounts[i]), 34);
        p.Put(dst, "Icon_Check", cx + cw - 100, by - 10);
    }
    p.Put(dst, "Slider_Handle", cx + 24 + static_cast<int>((cw - 150) * 0.38) - 32, y + 444);

    p.Put(dst, "Scroll_Frame", cx, y + 610, cw, 250);
    p.Put(dst, "Row_Normal", cx + 16, y + 626, cw - 32, 100);
    p.Put(dst, "Row_Selected", cx + 16, y + 736, cw - 32, 100);
    p.Put(dst, "Divider", cx + 40, y + 728, cw - 80, 8);

    p.Put(dst, "Btn_Secondary_Normal", cx, y + 880, 190, 100);
    p.Put(dst, "Btn_Gold_Highlighted", cx + 205, y + 880, 190, 100);
    p.Put(dst, "Btn_Primary_Pressed", cx + 410, y + 880, 190, 100);
    p.Put(dst, "Banner_Strip", x - 20, y + 1030, w + 40, 170);
    p.Put(dst, "Btn_Danger_Normal", cx, y + 1230, 190, 100);
    p.Put(dst, "Btn_Round_Normal", cx + 230, y + 1230);
    p.Put(dst, "Btn_Primary_Disabled", cx + 360, y + 1230, 240, 100);
}

}  // namespace

void DrawSliced(Canvas& dst, const Canvas& src, const Border& b, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j) {
        float sy = SliceMap(j + 0.5f, h, src.height(), b.top, b.bottom);
        for (int i = 0; i < w; ++i) {
            float sx = SliceMap(i + 0.5f, w, src.width(), b.left, b.right);
            dst.OverPremul(x + i, y + j, src.Sample(sx, sy));
        }
    }
}

Canvas ComposeSheet(const Catalogue& images, const std::vector<Canvas>& pictures) {
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowH = 0, limit = kFlowWidth;
    std::string key;
    auto place = [&](size_t i, int w, int h, bool sliced, const std::string& k) {
        if (x > kGap && (x + w + kGap > limit || k != key)) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        key = k;
        placed.push_back({i, x, y, w, h, sliced});
        x += w + kGap;
        rowH = std::max(rowH, h);
    };
    for (size_t i = 0; i < images.size(); ++i)
        place(i, images[i].width, images[i].height, false, RowKey(images[i].name));
    // The stretched previews, under a gap and the mock.
    const int mockBottom = kGap + kMockH;
    limit = kSheetWidth;
    x = kGap;
    y = std::max(y + rowH, mockBottom) + 3 * kGap;
    rowH = 0;
    key = "";
    for (size_t i = 0; i < images.size(); ++i) {
        const SkinImage& im = images[i];
        if (!im.border.Sliced()) continue;
        int w = static_cast<int>(std::lround(im.width * 2.5));
        bool fixedHeight = im.border.top + im.border.bottom == 0;
        int h = fixedHeight ? im.height : static_cast<int>(std::lround(im.height * 1.5));
        place(i, w, h, true, "stretched" + RowKey(im.name).substr(0, 3));
    }
    Canvas sheet(kSheetWidth, y + rowH + kGap);
    sheet.Fill(Color::Hex(0x151015));
    for (const Placed& p : placed) {
        const Canvas& pic = pictures[p.index];
        if (p.sliced)
            DrawSliced(sheet, pic, images[p.index].border, p.x, p.y, p.w, p.h);
        else
            DrawWhole(sheet, pic, p.x, p.y);
    }
    DrawMock(sheet, Pieces(images, pictures), kMockX, kGap);
    return sheet;
}

}  // namespace skingen
