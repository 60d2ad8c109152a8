// A picture whose first calls are those of the picture before is given the
// pixels kept from that picture in their place, and must come out as if every
// call had been drawn: two off-screen targets, one keeping and one not, draw
// the same sequences of pictures and must agree byte for byte after each.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/render/Texture2D.h"
#include "TestPictures.h"

namespace {

using engine::BlendMode;
using engine::Rect;
using engine::Renderer2D;
using engine::Texture2D;

// Runs the same drawing calls on two software renderers, one of which has keeping switched off and
// serves as the reference, and compares their pixels. Most pictures come from a table of small
// scripts that take a renderer, a set of textures and a frame number; two tests run that table,
// one reading after every picture and one only at the end. A script depends on nothing but its
// arguments, so both renderers receive equal calls. The last test builds its own calls for wider
// targets. Counts of kept calls are checked too, because equal pixels alone would also result if
// nothing were ever kept.
constexpr int kW = 120, kH = 90;

// The same arguments have to give the same pixels, as the two renderers draw from separately
// painted sets.
std::shared_ptr<Texture2D> Pattern(int w, int h, uint8_t seed, bool opaque) {
    auto t = std::make_shared<Texture2D>(w, h);
    render_test::PaintPattern(*t, seed, opaque);
    return t;
}

// A picture of one pixel value.
std::shared_ptr<Texture2D> Plain(int w, int h, uint8_t alpha) {
    auto t = std::make_shared<Texture2D>(w, h);
    render_test::PaintOne(*t, 200, 230, 255, alpha);
    return t;
}

// Made anew for each sequence, since some scripts write into board and the change must not reach
// the next sequence or the other renderer.
struct Pictures {
    std::shared_ptr<Texture2D> wall = Pattern(kW, kH, 3, true);       // covers the target
    std::shared_ptr<Texture2D> board = Pattern(64, 48, 50, false);    // blended over it
    std::shared_ptr<Texture2D> atom = Pattern(12, 12, 90, false);     // small, moving
    std::shared_ptr<Texture2D> white = Plain(4, 4, 255);               // a label's bars, tinted
    std::shared_ptr<Texture2D> veil = Plain(2, 2, 120);                // of one see-through colour
};

// What one picture of a sequence draws; frame counts the pictures.
using Draw = std::function<void(Renderer2D&, Pictures&, int frame)>;

// The render system's start: the first camera fills the whole target, then the wall.
void Start(Renderer2D& g, Pictures& p) {
    const Rect all{0, 0, kW, kH};
    g.SetClipRect(nullptr);
    g.SetClipRect(&all);
    // With no blending and the full target covered, nothing of the picture before shows through,
    // so equal calls after this give equal pixels.
    g.FillRect(all, {0.1f, 0.1f, 0.2f, 1.0f}, BlendMode::None);
    g.DrawRect(p.wall, all, {0, 0, 1, 1}, {1, 1, 1, 1});
}

// Mixes fractional edges, a half transparent fill and a tinted additive quarter of the texture, so
// kept pixels have to match the results of different blends.
void Board(Renderer2D& g, Pictures& p) {
    g.DrawRect(p.board, {20.5f, 10.25f, 80, 60}, {0, 0, 1, 1}, {1, 1, 1, 1});
    g.FillRect({30, 30, 10, 10}, {1, 0, 0, 0.5f});
    g.DrawRect(p.board, {10, 50, 40, 30}, {0, 0, 0.5f, 0.5f}, {0.8f, 1, 0.6f, 0.9f}, BlendMode::Additive);
}

// Positions depend only on i and frame, and each picture moves them by 3 and 2 pixels. Some hang
// over the edges: atom 0 starts at (-5, -5), and atom 5 in frame 9 is at x = 85 + 27 - 5 = 107,
// ending at 121.5 on a target 120 wide.
void Atoms(Renderer2D& g, Pictures& p, int frame, int count = 6) {
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>((i * 17 + frame * 3) % (kW + 10)) - 5.0f;
        float y = static_cast<float>((i * 11 + frame * 2) % (kH + 10)) - 5.0f;
        g.DrawRect(p.atom, {x, y, 14.5f, 14.5f}, {0, 0, 1, 1}, {1, 1, 1, 1});
    }
}

struct Sequence {
    std::string what;
    Draw draw;
    // Compared with whether any of the ten pictures reported kept calls, so false means that
    // keeping must never happen for this sequence.
    bool keeps;  // pixels are kept once it has run
};

const std::vector<Sequence>& Sequences() {
    // Built once and shared by the tests; the scripts capture nothing, so one run leaves no state
    // in the table for the next.
    static const std::vector<Sequence> seqs = {
        {"the same picture every time", [](Renderer2D& g, Pictures& p, int) { Start(g, p), Board(g, p); }, true},
        {"atoms moving over a still board",
         [](Renderer2D& g, Pictures& p, int f) { Start(g, p), Board(g, p), Atoms(g, p, f); }, true},
        {"bars of one colour moving over the board",
         [](Renderer2D& g, Pictures& p, int f) {
             Start(g, p), Board(g, p);
             for (int i = 0; i < 8; ++i) {
                 const float x = static_cast<float>((i * 23 + f * 5) % (kW + 6)) - 3.5f;
                 const float y = static_cast<float>((i * 13 + f * 3) % (kH + 6)) - 3.0f;
                 // Widths run from 2.5 to 9.5, and the tint alternates between opaque for odd i
                 // and 0.6 for even i, so solid and blended bars both cross the board.
                 g.DrawRect(p.white, {x, y, 2.5f + static_cast<float>(i), 7}, {0, 0, 1, 1},
                            {1, 0.8f, 0.2f, i % 2 ? 1.0f : 0.6f});
                 // Uses the bar's coordinates swapped and x halved, so the veils move along other
                 // paths than the bars.
                 g.DrawRect(p.veil, {y, x * 0.5f, 9, 3.25f}, {0, 0, 1, 1}, {1, 1, 1, 1});
             }
         },
         true},
        {"the board moves now and then",
         [](Renderer2D& g, Pictures& p, int f) {
             Start(g, p);
             // Integer division keeps the board still for three pictures and then moves it by one:
             // x is 20 in frames 0 to 2, 21 in 3 to 5, 22 in 6 to 8.
             g.DrawRect(p.board, {20.0f + static_cast<float>(f / 3), 10, 80, 60}, {0, 0, 1, 1}, {1, 1, 1, 1});
             Atoms(g, p, f);
         },
         true},
        {"the board's picture changes",
         [](Renderer2D& g, Pictures& p, int f) {
             // From frame 4 on the board is drawn with the same arguments but other pixels, so
             // comparing the arguments alone would bring back the old board.
             if (f == 4) {
                 for (auto& b : p.board->pixels()) b = static_cast<uint8_t>(b ^ 0x5a);
                 // Raised after writing to the pixels in place, so that the texture can be told
                 // from its earlier state.
                 ++p.board->version;
             }
             Start(g, p), Board(g, p), Atoms(g, p, f);
         },
         true},
        {"a picture changed after it was drawn in the same frame",
         [](Renderer2D& g, Pictures& p, int f) {
             Start(g, p), Board(g, p);
             // The board calls above must show the pixels from before this change and the call
             // below those after it, even if drawing is put off. The change happens in every
             // picture, so the next one starts with a different board.
             for (auto& b : p.board->pixels()) b = static_cast<uint8_t>(b + 1);
             ++p.board->version;
             g.DrawRect(p.board, {60, 5, 30, 30}, {0, 0, 1, 1}, {1, 1, 1, 1});
             Atoms(g, p, f);
         },
         true},
        {"a clip over the atoms",
         [](Renderer2D& g, Pictures& p, int f) {
             Start(g, p), Board(g, p);
             Rect clip{15.5f, 12, 60, 50};
             // Only odd frames are clipped, so the same atoms code gives cut and whole atoms in
             // turn.
             if (f % 2) g.SetClipRect(&clip);
             Atoms(g, p, f);
             g.SetClipRect(nullptr);
             // This corner lies outside the clip, so it would be missing in odd frames if the clip
             // were still set.
             g.FillRect({0, 0, 8, 8}, {0, 1, 0, 1}, BlendMode::None);
         },
         true},
        {"some pictures end early",
         [](Renderer2D& g, Pictures& p, int f) {
             Start(g, p), Board(g, p);
             // Frames 2, 5 and 8 stop after the board, and the atoms of the picture before must be
             // gone from them.
             if (f % 3 != 2) Atoms(g, p, f, 2);
         },
         true},
        {"a shorter picture than the kept one",
         [](Renderer2D& g, Pictures& p, int f) {
             Start(g, p);
             // Frames 3 to 5 have only the start, so the board has to vanish in frame 3 and come
             // back in frame 6.
             if (f < 3 || f > 5) Board(g, p);
         },
         true},
        {"the first fill covers only a part",
         [](Renderer2D& g, Pictures& p, int f) {
             g.SetClipRect(nullptr);
             // Covers 60 of the 120 columns, so the first call does not replace the whole picture,
             // and no kept calls are expected.
             g.FillRect({0, 0, kW / 2, kH}, {0.3f, 0.1f, 0.1f, 1}, BlendMode::None);
             Board(g, p), Atoms(g, p, f);
         },
         false},
        {"no clear at all",
         [](Renderer2D& g, Pictures& p, int f) { Board(g, p), Atoms(g, p, f); }, false},
        {"a clear instead of the fill",
         [](Renderer2D& g, Pictures& p, int f) {
             g.SetClipRect(nullptr);
             // A clear is expected to serve as a start for keeping just as a fill of the whole
             // target does.
             g.Clear({0, 0, 0, 1});
             Board(g, p), Atoms(g, p, f);
         },
         true},
        {"a clear while a clip is set",
         [](Renderer2D& g, Pictures& p, int f) {
             Rect clip{10, 8, 90, 70};
             g.SetClipRect(&clip);
             // The clip stays set through the board and atoms as well, and pixels are still
             // expected to be kept.
             g.Clear({0.2f, 0, 0.1f, 1});
             Board(g, p), Atoms(g, p, f);
             g.SetClipRect(nullptr);
         },
         true},
        {"read back in the middle",
         [](Renderer2D& g, Pictures& p, int f) {
             Start(g, p), Board(g, p);
             // The result is dropped; what matters is that pixels are asked for while the picture
             // is unfinished and the atoms still follow.
             g.ReadPixels();
             Atoms(g, p, f);
         },
         true},
    };
    return seqs;
}

// Counts differing bytes, not pixels, and sets first to the offset of the earliest, or to a's size
// if there is none. b must hold at least as many bytes as a. With four bytes a pixel, offset 1000
// is pixel 250, which the messages show as x 10, y 2 at a width of 120.
size_t Differ(const Texture2D& a, const Texture2D& b, size_t& first) {
    size_t n = 0;
    first = a.pixels().size();
    for (size_t i = 0; i < a.pixels().size(); ++i)
        if (a.pixels()[i] != b.pixels()[i]) {
            if (n++ == 0) first = i;
        }
    return n;
}

TEST(KeptComposite, DrawsTheSamePixelsAsDrawingEveryCall) {
    for (const Sequence& s : Sequences()) {
        SCOPED_TRACE(s.what);
        Pictures pk, pf;  // each target its own pictures, changed alike
        auto kept = Renderer2D::CreateSoftware(kW, kH);
        auto fresh = Renderer2D::CreateSoftware(kW, kH);
        fresh->SetKeepComposite(false);
        bool everKept = false;
        // Ten pictures reach past the changes that scripts make at frames 3, 4 and 6, and leave
        // some after them to show stale pixels.
        for (int frame = 0; frame < 10; ++frame) {
            kept->BeginFrame();
            fresh->BeginFrame();
            s.draw(*kept, pk, frame);
            s.draw(*fresh, pf, frame);
            // One picture with kept calls is enough, as the first has no earlier one to match.
            everKept = everKept || kept->keptCompositeCalls() > 0;
            auto a = kept->ReadPixels(), b = fresh->ReadPixels();
            ASSERT_EQ(a->pixels().size(), b->pixels().size());
            size_t first = 0;
            EXPECT_EQ(Differ(*a, *b, first), 0u) << "picture " << frame << ": first differing pixel at x "
                                                 << (first / 4) % kW << ", y " << (first / 4) / kW;
        }
        // Works both ways: it fails if a sequence that should keep never does, and if one that
        // should not does.
        EXPECT_EQ(everKept, s.keeps);
        EXPECT_EQ(fresh->keptCompositeCalls(), 0u);
    }
}

// The sequences again, but the picture is only read at the end: what was
// held back in a picture must be drawn when the next one starts.
TEST(KeptComposite, AgreesWhenReadOnlyAtTheEnd) {
    for (const Sequence& s : Sequences()) {
        SCOPED_TRACE(s.what);
        Pictures pk, pf;
        auto kept = Renderer2D::CreateSoftware(kW, kH);
        auto fresh = Renderer2D::CreateSoftware(kW, kH);
        fresh->SetKeepComposite(false);
        for (int frame = 0; frame < 9; ++frame) {
            kept->BeginFrame();
            fresh->BeginFrame();
            s.draw(*kept, pk, frame);
            s.draw(*fresh, pf, frame);
        }
        // Begins a tenth picture with no calls in it, so the ninth has to be finished without a
        // read of its own.
        kept->BeginFrame();
        fresh->BeginFrame();
        auto a = kept->ReadPixels(), b = fresh->ReadPixels();
        size_t first = 0;
        EXPECT_EQ(Differ(*a, *b, first), 0u) << "first differing pixel at x " << (first / 4) % kW << ", y "
                                             << (first / 4) / kW;
    }
}

// A target wider than one word of tiles (and not a whole number of them):
// pictures moving across the word's edge, one reaching the last column, and
// bars as wide as the target, each frame, must be copied back whole.
TEST(KeptComposite, WideTargetAgreesAcrossTheTileWords) {
    // The atoms near x 500 run over the right edge of the 517 wide target but stay well inside the
    // other two.
    for (const int w : {700, 517, 1031}) {
        SCOPED_TRACE(w);
        constexpr int h = 40;
        auto wall = Pattern(w, h, 7, true);
        auto atom = Pattern(12, 12, 90, false);
        auto kept = Renderer2D::CreateSoftware(w, h);
        auto fresh = Renderer2D::CreateSoftware(w, h);
        fresh->SetKeepComposite(false);
        bool everKept = false;
        for (int frame = 0; frame < 8; ++frame) {
            // Both renderers can share wall and atom here, because nothing writes to them between
            // the draws.
            for (Renderer2D* g : {kept.get(), fresh.get()}) {
                g->BeginFrame();
                const Rect all{0, 0, static_cast<float>(w), h};
                g->SetClipRect(nullptr);
                g->FillRect(all, {0.1f, 0.1f, 0.2f, 1.0f}, BlendMode::None);
                g->DrawRect(wall, all, {0, 0, 1, 1}, {1, 1, 1, 1});
                const float fw = static_cast<float>(w);
                // The first atom goes right from 500 to 521 and the second left from 505.5 to
                // 498.5. The third starts 9 to 11 pixels before the right edge and is 14.5 wide,
                // so it always covers the last column. The fourth crosses the left part in steps
                // of 40.
                const float xs[] = {500.0f + static_cast<float>(frame * 3), 505.5f - static_cast<float>(frame),
                                    fw - 9.0f - static_cast<float>(frame % 3), 3.0f + static_cast<float>(frame * 40)};
                for (int i = 0; i < 4; ++i)
                    g->DrawRect(atom, {xs[i], static_cast<float>((i * 9 + frame * 2) % 30), 14.5f, 14.5f}, {0, 0, 1, 1},
                                {1, 1, 1, 1});
                // The bar is at y 3, 9, 15 and 21 in the odd frames and absent from the even ones,
                // where the wall beneath it must be whole again.
                if (frame % 2) g->FillRect({0, static_cast<float>(frame * 3), fw, 6}, {0, 1, 0, 0.5f});
            }
            everKept = everKept || kept->keptCompositeCalls() > 0;
            auto a = kept->ReadPixels(), b = fresh->ReadPixels();
            ASSERT_EQ(a->pixels().size(), b->pixels().size());
            size_t first = 0;
            EXPECT_EQ(Differ(*a, *b, first), 0u) << "picture " << frame << ": first differing pixel at x "
                                                 << (first / 4) % static_cast<size_t>(w) << ", y "
                                                 << (first / 4) / static_cast<size_t>(w);
        }
        // Checked for every width, since a renderer that kept nothing would pass the comparison
        // without copying anything back.
        EXPECT_TRUE(everKept);
    }
}

}  // namespace
