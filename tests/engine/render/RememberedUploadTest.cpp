// A renderer finds the upload of a texture drawn again without searching, and
// tells a call of a picture apart from the last picture's by the upload it was
// drawn from. Neither may mistake a texture for another: one whose pixels
// changed, or a new one made where a texture let go of used to be (the same
// address, even the same count block). A renderer that keeps everything it can
// draws such sequences and must agree byte for byte with a new renderer that
// keeps nothing, drawing each picture from textures at addresses of their own.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <new>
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

constexpr int kW = 120, kH = 90;

using render_test::PaintOne;
using render_test::PaintPattern;

// Room for one texture and its count, handed out again as soon as it is
// given back: a texture made after the last one's room came back is at the
// very same address, and so is its count.
struct OneRoom {
    alignas(std::max_align_t) unsigned char bytes[1024];
    bool taken = false;
};

template <class T>
struct InRoom {
    using value_type = T;
    OneRoom* room;
    explicit InRoom(OneRoom* r) : room(r) {}
    template <class U>
    InRoom(const InRoom<U>& o) : room(o.room) {}
    T* allocate(size_t n) {
        if (room->taken || n * sizeof(T) > sizeof room->bytes) throw std::bad_alloc();
        room->taken = true;
        return reinterpret_cast<T*>(room->bytes);
    }
    void deallocate(T*, size_t) { room->taken = false; }
    template <class U>
    bool operator==(const InRoom<U>& o) const { return room == o.room; }
};

// One side's textures. The side under test makes its replacements where the
// last one was; the other side's live at addresses of their own.
struct Scene {
    explicit Scene(bool sameAddress) : sameAddress(sameAddress) {
        picture = Make(11);
        bar = std::make_shared<Texture2D>(2, 2);
        PaintOne(*bar, 255, 255, 255, 255);
    }
    bool sameAddress;
    OneRoom room;
    alignas(Texture2D) unsigned char objectRoom[sizeof(Texture2D)];
    std::shared_ptr<Texture2D> picture, bar;

    std::shared_ptr<Texture2D> Make(uint8_t seed) {
        std::shared_ptr<Texture2D> t = sameAddress ? std::allocate_shared<Texture2D>(InRoom<Texture2D>(&room), 24, 18)
                                                   : std::make_shared<Texture2D>(24, 18);
        PaintPattern(*t, seed);
        return t;
    }
    // The texture itself where the last one was, its count elsewhere.
    std::shared_ptr<Texture2D> MakeInPlace(uint8_t seed) {
        std::shared_ptr<Texture2D> t;
        if (sameAddress)
            t = std::shared_ptr<Texture2D>(new (objectRoom) Texture2D(24, 18), [](Texture2D* p) { p->~Texture2D(); });
        else
            t = std::make_shared<Texture2D>(24, 18);
        PaintPattern(*t, seed);
        return t;
    }
};

// The calls of a picture that go through each kept route: the picture scaled
// (kept, then blended from memory), the bar of one value (blended as a
// rectangle), the picture at its own size.
void Draw(Renderer2D& g, const Scene& s) {
    g.DrawRect(s.picture, {10.5f, 8.25f, 40, 30}, {0, 0, 1, 1}, {1, 1, 1, 1});
    g.DrawRect(s.bar, {4, 60, 50, 3}, {0, 0, 1, 1}, {0.9f, 0.4f, 0.2f, 0.7f});
    g.DrawRect(s.picture, {60, 40, 24, 18}, {0, 0, 1, 1}, {1, 1, 1, 1});
    g.DrawRect(s.picture, {70.25f, 10, 33, 27}, {0, 0, 1, 1}, {1, 0.5f, 1, 0.8f});
}

struct Sequence {
    std::string what;
    // One picture's calls after the clear; frame counts the pictures.
    std::function<void(Renderer2D&, Scene&, int frame)> draw;
};

const std::vector<Sequence>& Sequences() {
    static const std::vector<Sequence> seqs = {
        {"the same picture every time", [](Renderer2D& g, Scene& s, int) { Draw(g, s); }},
        {"the pixels change between two drawings of a picture",
         [](Renderer2D& g, Scene& s, int f) {
             g.DrawRect(s.picture, {10.5f, 8.25f, 40, 30}, {0, 0, 1, 1}, {1, 1, 1, 1});
             if (f % 5 == 3) {
                 PaintPattern(*s.picture, static_cast<uint8_t>(f * 29));
                 ++s.picture->version;
             }
             Draw(g, s);
         }},
        {"the pixels change between pictures",
         [](Renderer2D& g, Scene& s, int f) {
             if (f % 7 == 6) {
                 PaintPattern(*s.picture, static_cast<uint8_t>(f * 31));
                 ++s.picture->version;
             }
             Draw(g, s);
         }},
        {"the bar's one value changes",
         [](Renderer2D& g, Scene& s, int f) {
             if (f % 6 == 5) {
                 PaintOne(*s.bar, static_cast<uint8_t>(f * 40), 200, 100, static_cast<uint8_t>(90 + f));
                 ++s.bar->version;
             }
             Draw(g, s);
         }},
        {"a texture let go of at the end of a picture, a new one at its address and with its count",
         [](Renderer2D& g, Scene& s, int f) {
             Draw(g, s);
             if (f % 9 == 8) {
                 // Gone before the uploads are swept, so that its room comes
                 // back and the next picture's texture is made in it.
                 s.picture.reset();
                 g.DropUnusedTextures();
                 s.picture = s.Make(static_cast<uint8_t>(f * 37));
             }
         }},
        {"a texture let go of within a picture, a new one at its address",
         [](Renderer2D& g, Scene& s, int f) {
             if (f % 8 == 4) {
                 g.DrawRect(s.picture, {20, 20, 30, 30}, {0, 0, 1, 1}, {1, 1, 1, 1});
                 s.picture.reset();
                 s.picture = s.MakeInPlace(static_cast<uint8_t>(f * 41));
             }
             Draw(g, s);
         }},
    };
    return seqs;
}

void Clear(Renderer2D& g) {
    g.SetClipRect(nullptr);
    g.Clear({0.2f, 0.3f, 0.1f, 1.0f});
}

// One picture drawn by a new renderer that keeps nothing.
template <class Draw>
std::shared_ptr<Texture2D> DrawnAfresh(const Draw& draw, Scene& s, int frame) {
    auto fresh = Renderer2D::CreateSoftware(kW, kH);
    fresh->SetKeepScaled(false);
    fresh->SetKeepComposite(false);
    Clear(*fresh);
    draw(*fresh, s, frame);
    return fresh->ReadPixels();
}

TEST(RememberedUpload, NeverMistakesOneTextureForAnother) {
    for (const Sequence& seq : Sequences()) {
        SCOPED_TRACE(seq.what);
        Scene tested(true), other(false);
        auto kept = Renderer2D::CreateSoftware(kW, kH);
        // Past the drawings after which a kept picture is blended from memory.
        for (int frame = 0; frame < 60; ++frame) {
            kept->BeginFrame();
            Clear(*kept);
            seq.draw(*kept, tested, frame);
            kept->DropUnusedTextures();
            auto a = kept->ReadPixels();
            auto b = DrawnAfresh(seq.draw, other, frame);

            ASSERT_EQ(a->pixels().size(), b->pixels().size());
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < a->pixels().size(); ++i)
                if (a->pixels()[i] != b->pixels()[i] && differ++ == 0) first = i;
            ASSERT_EQ(differ, 0u) << "picture " << frame << ": first differing pixel at x " << (first / 4) % kW
                                  << ", y " << (first / 4) / kW;
        }
        EXPECT_GT(kept->keptScaledCount(), 0u);
    }
}

// A call held back in place of the last picture's kept pixels is drawn after
// all when the picture parts from the last one; by then the texture it was
// asked with may be gone, and must not be read. A picture drawn often enough
// is blended from memory, made from the texture's pixels at that drawing: the
// texture is let go of just before the drawing that would make it, in turn.
TEST(RememberedUpload, DrawsAHeldBackCallWhoseTextureIsGone) {
    for (int still = 20; still <= 40; ++still) {
        SCOPED_TRACE("still from picture " + std::to_string(still));
        Scene tested(false), other(false);
        auto kept = Renderer2D::CreateSoftware(kW, kH);
        // Moving until `still`, the same picture twice, then the picture
        // again up to the texture's call, the texture let go of, and another
        // call in place of the last one.
        auto draw = [&](Renderer2D& g, Scene& s, int frame) {
            const float x = static_cast<float>(std::min(frame, still));
            g.DrawRect(s.bar, {x, 70, 20, 6}, {0, 0, 1, 1}, {0.2f, 0.6f, 0.9f, 0.8f});
            g.DrawRect(s.picture, {10.5f, 8.25f, 40, 30}, {0, 0, 1, 1}, {1, 1, 1, 1});
            if (frame == still + 2) {
                s.picture.reset();
                s.picture = s.Make(77);
                g.DrawRect(s.picture, {60, 40, 30, 20}, {0, 0, 1, 1}, {1, 1, 1, 1});
            } else {
                g.DrawRect(s.bar, {90, 10, 8, 50}, {0, 0, 1, 1}, {0.9f, 0.9f, 0.2f, 0.5f});
            }
        };
        for (int frame = 0; frame <= still + 2; ++frame) {
            kept->BeginFrame();
            Clear(*kept);
            draw(*kept, tested, frame);
            kept->DropUnusedTextures();
            auto a = kept->ReadPixels();
            auto b = DrawnAfresh(draw, other, frame);
            ASSERT_EQ(a->pixels(), b->pixels()) << "picture " << frame;
        }
    }
}

}  // namespace
