#include "game/scene/boards/BoardLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/DefaultTextures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace rf {

namespace {

using engine::GameObject;

constexpr int kBackdropOrder = -100;
constexpr int kTrimOrder = 3;  // over the backdrop; under the aim line, the parts and the atoms
// Pieces overlap their neighbours by this much on every side, so the
// rasteriser leaves no hairline between two tiles.
constexpr float kSeam = 0.01f;

// A cut of a generated picture: `rect` in pixels from its top left, `unitPx`
// pixels to the world unit. Shared by every board; a missing picture gives
// a plain square so the board still shows its walls.
std::shared_ptr<engine::Sprite> Cut(const std::string& path, engine::Rect rect, float unitPx) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    std::string key = path + ":" + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," +
                      std::to_string(rect.width) + "," + std::to_string(rect.height) + "/" +
                      std::to_string(unitPx);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<engine::Sprite> s;
    if (auto tex = engine::Resources::LoadTexture(path))
        s = engine::Sprite::Create(tex, rect, {0.5f, 0.5f}, unitPx);
    if (s) {
        s->name = path;
    } else {
        engine::Debug::LogWarning("no board picture " + path + "; a plain square stands in");
        s = engine::DefaultTextures::WhiteSquare();
    }
    cache.emplace(key, s);
    return s;
}

// The size of a picture in pixels (0 x 0 when it is missing).
glm::vec2 PictureSize(const std::string& path) {
    auto tex = engine::Resources::LoadTexture(path);
    return tex ? glm::vec2(static_cast<float>(tex->width()), static_cast<float>(tex->height()))
               : glm::vec2(0.0f);
}

// A sprite drawn at `centre` of its parent, stretched to `size` and grown by `seam` on every side.
GameObject* Piece(GameObject* parent, const char* name, const std::shared_ptr<engine::Sprite>& sprite,
                  glm::vec2 centre, glm::vec2 size, int order, float seam = kSeam) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(glm::vec3(centre, 0.0f));
    glm::vec2 native = sprite->size();
    glm::vec2 drawn = size + glm::vec2(2 * seam);
    go->transform().SetLocalScale(glm::vec3(drawn.x / native.x, drawn.y / native.y, 1.0f));
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return go;
}

// Tiles of `sprite` along a stretch of `length` centred on `centre`, along x
// (or y), each `across` thick and close to `tile` long.
void Tiles(GameObject* parent, const std::shared_ptr<engine::Sprite>& sprite, glm::vec2 centre, float length,
           float across, float tile, bool alongY) {
    if (length <= 1e-4f) return;
    int n = std::max(1, static_cast<int>(std::lround(length / tile)));
    float each = length / static_cast<float>(n);
    for (int k = 0; k < n; ++k) {
        float at = -length / 2 + each * (static_cast<float>(k) + 0.5f);
        glm::vec2 c = alongY ? centre + glm::vec2(0.0f, at) : centre + glm::vec2(at, 0.0f);
        glm::vec2 size = alongY ? glm::vec2(across, each) : glm::vec2(each, across);
        Piece(parent, "Tile", sprite, c, size, kTrimOrder);
    }
}

const std::string kFrame = "T/Board/Frame";
const std::string kBeam = "T/Board/Beam";

}  // namespace

GameObject* BuildBackdrop(GameObject* furnace, int index) {
    int i = ((index % kBoardBackdrops) + kBoardBackdrops) % kBoardBackdrops;
    std::string path = "T/Board/" + std::to_string(i);
    glm::vec2 px = PictureSize(path);
    auto sprite = Cut(path, engine::Rect(0, 0, px.x, px.y), px.x > 0 ? px.x / kBackdropSize.x : 1.0f);
    return Piece(furnace, "Backdrop", sprite, glm::vec2(0.0f), kBackdropSize, kBackdropOrder, 0.0f);
}

GameObject* BuildFrame(GameObject* furnace, glm::vec2 innerHalf, float thickness) {
    GameObject* frame = GameObject::Create("Frame", furnace);
    // The picture is three bands square: corners, edges and the hollow middle.
    float band = PictureSize(kFrame).x / 3.0f;
    auto cut = [&](int col, int row) {
        return Cut(kFrame,
                   engine::Rect(band * static_cast<float>(col), band * static_cast<float>(row), band, band),
                   band);
    };
    const float t = thickness, ix = innerHalf.x, iy = innerHalf.y;
    const float ox = ix + t / 2, oy = iy + t / 2;  // the middle of the frame's sides
    Piece(frame, "Corner", cut(0, 0), {-ox, oy}, {t, t}, kTrimOrder);
    Piece(frame, "Corner", cut(2, 0), {ox, oy}, {t, t}, kTrimOrder);
    Piece(frame, "Corner", cut(0, 2), {-ox, -oy}, {t, t}, kTrimOrder);
    Piece(frame, "Corner", cut(2, 2), {ox, -oy}, {t, t}, kTrimOrder);
    Tiles(frame, cut(1, 0), {0, oy}, 2 * ix, t, t, false);
    Tiles(frame, cut(1, 2), {0, -oy}, 2 * ix, t, t, false);
    Tiles(frame, cut(0, 1), {-ox, 0}, 2 * iy, t, t, true);
    Tiles(frame, cut(2, 1), {ox, 0}, 2 * iy, t, t, true);
    return frame;
}

void HideWallLook(GameObject* wall) {
    if (GameObject* plain = wall->FindDescendant("Plain"))
        if (auto* sr = plain->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
}

void DressWall(GameObject* wall, glm::vec2 size) {
    HideWallLook(wall);
    if (size.x <= 0 || size.y <= 0) return;
    // "Look" undoes the wall's scale, so inside it lengths are world units and
    // the beam lies along x. For an upright wall it turns a quarter; its scale
    // then takes the wall's sides in the other order.
    GameObject* look = GameObject::Create("Look", wall);
    bool upright = size.y > size.x;
    float length = upright ? size.y : size.x, thick = upright ? size.x : size.y;
    look->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, upright ? 90.0f : 0.0f));
    look->transform().SetLocalScale(glm::vec3(1.0f / length, 1.0f / thick, 1.0f));
    // The beam picture: a square cap at each end, a middle twice as long.
    float unit = PictureSize(kBeam).y;
    auto capL = Cut(kBeam, engine::Rect(0, 0, unit, unit), unit);
    auto capR = Cut(kBeam, engine::Rect(3 * unit, 0, unit, unit), unit);
    auto middle = Cut(kBeam, engine::Rect(unit, 0, 2 * unit, unit), unit);
    float cap = std::min(thick, length / 2);
    Piece(look, "Cap", capL, {-length / 2 + cap / 2, 0}, {cap, thick}, kTrimOrder);
    Piece(look, "Cap", capR, {length / 2 - cap / 2, 0}, {cap, thick}, kTrimOrder);
    Tiles(look, middle, {0, 0}, length - 2 * cap, thick, 2 * thick, false);
}

}  // namespace rf
