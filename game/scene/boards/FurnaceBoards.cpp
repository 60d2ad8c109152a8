#include "game/scene/boards/FurnaceBoards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/furnace/RongLuGroup.h"
#include "game/scene/boards/BoardLook.h"

namespace rf {

namespace {

using P = FurnaceTemplatePaths;
const std::string kYongGan = P::YongGan;
const std::string kEat = P::EatPower;
const std::string kMover = P::JiaoHuaJieShou;
const std::string kJiaSu = P::ModelPrefix + "jiasu";
const std::string kFenLie = P::ModelPrefix + "fenlie";
const std::string kTjTuLong = P::ModelPrefix + "tj_tulong";

// The boards grow harder hero by hero: first open space with a few bumpers,
// then absorbers in the straight path, multipliers that punish odd atoms, and
// walls that force the player to bank shots through the lenses.
std::vector<BoardDef> MakeBoards() {
    std::vector<BoardDef> b;
    // xiaomu: an open board with one bumper above the launcher; a first
    // receiver anywhere in the bounce path will do.
    b.push_back({"xiaomu", {0.0f, -5.0f}, 0.0f, {{{0.0f, 1.5f}, {1.2f, 0.3f}, 0.0f}}, {}, 0});
    // aqing: the launcher leans left; two bumpers split the board in halves.
    b.push_back({"aqing",
                 {0.0f, -5.0f},
                 15.0f,
                 {{{-1.8f, 0.5f}, {1.4f, 0.3f}, 20.0f}, {{1.8f, 2.0f}, {1.4f, 0.3f}, -20.0f}},
                 {},
                 1});
    // laohei: an absorber sits right in front of the launcher.
    b.push_back({"laohei",
                 {0.0f, -5.0f},
                 0.0f,
                 {{{-2.2f, 3.0f}, {1.6f, 0.3f}, 0.0f}},
                 {{kEat, {0.0f, -1.0f}, 0.0f}},
                 0});
    // sangsang: seal light is asked for; a multiplier guards the centre.
    b.push_back({"sangsang",
                 {-2.5f, -5.0f},
                 -20.0f,
                 {{{0.0f, 2.5f}, {2.0f, 0.3f}, 0.0f}},
                 {{kYongGan, {1.5f, 0.0f}, 90.0f}, {kEat, {-2.5f, 4.5f}, 0.0f}},
                 2});
    // tiechui: slayer light; a fixed accelerator and a wall shelf over the launcher.
    b.push_back({"tiechui",
                 {2.5f, -5.0f},
                 25.0f,
                 {{{1.8f, -1.5f}, {2.4f, 0.3f}, 0.0f}},
                 {{kJiaSu, {-2.5f, 0.0f}, 0.0f}, {kEat, {2.5f, 4.0f}, 0.0f}},
                 3});
    // yueying: seal light with a splitter in the middle and a moving receiver.
    b.push_back({"yueying",
                 {0.0f, -5.0f},
                 10.0f,
                 {{{-2.0f, 1.0f}, {1.5f, 0.3f}, -15.0f}, {{2.0f, 1.0f}, {1.5f, 0.3f}, 15.0f}},
                 {{kFenLie, {0.0f, 3.0f}, 0.0f}, {kMover, {0.0f, 5.0f}, 0.0f}, {kEat, {3.0f, -3.0f}, 0.0f}},
                 2});
    // longgu: slayer light. A shelf with a narrow gap cuts the board and a
    // slayer lens fills the gap: whatever the player sends through comes out
    // as slayer light. Absorbers wait in the upper corners for wild bounces,
    // a multiplier below punishes odd atoms; plain light is caught below the
    // shelf, slayer light above it.
    b.push_back({"longgu",
                 {0.0f, -5.0f},
                 0.0f,
                 {{{-2.0f, 1.0f}, {3.0f, 0.3f}, 0.0f}, {{2.0f, 1.0f}, {3.0f, 0.3f}, 0.0f}},
                 {{kTjTuLong, {0.0f, 1.0f}, 0.0f},
                  {kEat, {-2.8f, 4.8f}, 0.0f},
                  {kEat, {2.8f, 4.8f}, 0.0f},
                  {kYongGan, {1.8f, -2.5f}, 0.0f}},
                 3});
    // baiye: both seal and slayer light; the board is cut in two rooms.
    b.push_back(
        {"baiye",
         {0.0f, -5.0f},
         0.0f,
         {{{-2.0f, 1.0f}, {3.0f, 0.3f}, 0.0f}, {{2.5f, 3.0f}, {2.0f, 0.3f}, 0.0f}},
         {{kFenLie, {1.5f, -1.5f}, 0.0f}, {kEat, {-3.0f, 4.5f}, 0.0f}, {kYongGan, {0.0f, 4.0f}, 0.0f}},
         2});
    // yunzhou: a corridor of walls, absorbers at its mouth.
    b.push_back({"yunzhou",
                 {0.0f, -5.0f},
                 5.0f,
                 {{{-1.5f, 0.0f}, {0.3f, 5.0f}, 0.0f}, {{1.5f, 0.0f}, {0.3f, 5.0f}, 0.0f}},
                 {{kEat, {-2.6f, 3.5f}, 0.0f}, {kEat, {2.6f, 3.5f}, 0.0f}, {kMover, {0.0f, 4.5f}, 0.0f}},
                 1});
    // lvren: everything at once. A splitter pyramid over the launcher sprays
    // a cloud of small atoms; the player must catch the spray before it
    // drifts into the multipliers (odd atoms die there) or the absorber, and
    // colour part of it on the way.
    b.push_back({"lvren",
                 {0.0f, -5.0f},
                 0.0f,
                 {{{-2.0f, -1.0f}, {1.5f, 0.3f}, 30.0f},
                  {{2.0f, -1.0f}, {1.5f, 0.3f}, -30.0f},
                  {{0.0f, 2.0f}, {1.0f, 0.3f}, 0.0f}},
                 {{kFenLie, {0.0f, -2.5f}, 0.0f},
                  {kFenLie, {-0.8f, -1.7f}, 0.0f},
                  {kFenLie, {0.8f, -1.7f}, 0.0f},
                  {kFenLie, {0.0f, -0.9f}, 0.0f},
                  {kFenLie, {-1.3f, -3.3f}, 0.0f},
                  {kFenLie, {1.3f, -3.3f}, 0.0f},
                  {kYongGan, {-2.5f, 2.5f}, 90.0f},
                  {kYongGan, {2.5f, 2.5f}, 90.0f},
                  {kEat, {0.0f, 4.5f}, 0.0f}},
                 3});
    return b;
}

engine::GameObject* Place(const std::string& perfab, engine::GameObject* parent, glm::vec2 pos, float angle) {
    engine::GameObject* go = engine::Templates::Instantiate(perfab, parent);
    go->transform().SetLocalPosition(glm::vec3(pos, 0.0f));
    go->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    return go;
}

engine::GameObject* Wall(engine::GameObject* parent, const BoardWall& w) {
    engine::GameObject* go = Place(P::Wall, parent, w.center, w.angle);
    go->transform().SetLocalScale(glm::vec3(w.size, 1.0f));
    return go;
}

}  // namespace

const std::vector<BoardDef>& FurnaceBoards() {
    static const std::vector<BoardDef> boards = MakeBoards();
    return boards;
}

const BoardDef* FindBoard(const std::string& heroId) {
    for (const BoardDef& d : FurnaceBoards())
        if (d.heroId == heroId) return &d;
    return nullptr;
}

engine::GameObject* BuildFurnace(engine::GameObject* parent, const BoardDef& def) {
    engine::GameObject* furnace = engine::GameObject::Create(RongLuCtrl::NamePrefix + def.heroId, parent);
    constexpr float hw = kBoardHalfWidth, hh = kBoardHalfHeight;
    BuildBackdrop(furnace, def.backdrop);
    // The four outer walls are drawn by one frame, so their corners meet cleanly.
    HideWallLook(Wall(furnace, {{hw + 0.5f, 0.0f}, {1.0f, 2 * hh + 2}, 0.0f}));
    HideWallLook(Wall(furnace, {{-hw - 0.5f, 0.0f}, {1.0f, 2 * hh + 2}, 0.0f}));
    HideWallLook(Wall(furnace, {{0.0f, hh + 0.5f}, {2 * hw + 2, 1.0f}, 0.0f}));
    HideWallLook(Wall(furnace, {{0.0f, -hh - 0.5f}, {2 * hw + 2, 1.0f}, 0.0f}));
    BuildFrame(furnace, {hw, hh}, 1.0f);
    for (const BoardWall& w : def.walls) DressWall(Wall(furnace, w), w.size);
    Place(FurnaceTemplatePaths::FaShe, furnace, def.launcher, def.launcherAngle);
    for (const BoardPart& p : def.parts) {
        engine::GameObject* go = Place(p.perfab, furnace, p.pos, p.angle);
        if (auto* part = go->GetComponent<IRongLuObjBase>()) {
            part->ByInit = true;
            part->CanDrag = false;
        }
    }
    furnace->AddComponent<RongLuCtrl>();
    return furnace;
}

engine::GameObject* BuildFurnaceGroup(engine::GameObject* parent) {
    RegisterFurnaceTemplates();
    engine::GameObject* group = engine::GameObject::Create("RongLuGroup", parent);
    group->AddComponent<RongLuGroup>();
    for (const BoardDef& d : FurnaceBoards()) BuildFurnace(group, d);
    return group;
}

}  // namespace rf
