/*
 * Puts one furnace board, the editor and the shop into a single scene and gives the tests helpers
 * to drive them. The base set-up calls Build, which creates the objects; SetUp then fetches the
 * controllers, loads the catalogue, makes the pools from it and starts the furnace. Tests act
 * through addresses, taps and drags. They read the outcome from the message log, the recording
 * states and the save counter.
 */
#include "EditorFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "framework/data/GameConfig.h"
#include "framework/units/ObjectPool.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "game/flow/T_FsmMgr.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/scene/boards/FurnaceBoards.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Editor.h"
#include "game/screens/UICtrl_Shop.h"
#include "game/screens/UIItem_Model.h"
#include "game/services/ModelService.h"

namespace editortest {

// Tries all three readers on each message. A reader that does not fit leaves its field empty, so
// an entry can be told apart by its code and read without the message itself.
void MsgLog::OnEvt(rf::GameMsg* m) {
    seen.push_back({m->name, rf::ReadExecUrl(*m), rf::ReadBulletCommentPlay(*m), rf::ReadCreateModel(*m)});
}

// Returns copies in order of arrival, so a result stays usable after the log has been cleared.
std::vector<MsgLog::Seen> MsgLog::Of(rf::Evts c) const {
    std::vector<Seen> out;
    for (auto& s : seen)
        if (s.code == c) out.push_back(s);
    return out;
}

std::vector<std::string> MsgLog::Urls() const {
    std::vector<std::string> out;
    for (auto& s : Of(rf::Evts::ExecUrl))
        if (s.url) out.push_back(*s.url);
    return out;
}

namespace {

// The game's load step replaces the language keys inside the catalogue with
// their Chinese texts; the screen fixture loads the raw table, so do it here.
std::string TranslatedCatalogue(std::string model) {
    // If the table can't be opened, the loop never runs and the catalogue comes back with its keys
    // still in it.
    std::ifstream in(std::string(RINGFORGE_TEST_ASSETS) + "/StreamingAssets/Language/Cfg.csv");
    for (std::string line; std::getline(in, line);) {
        // Only rows whose first cell begins with "KEY_" are translations; headings and blank lines
        // drop out here.
        if (line.rfind("KEY_", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string c; std::getline(row, c, ',');) cells.push_back(c);
        // The text is taken from the third cell, so a shorter row has nothing to offer.
        if (cells.size() < 3) continue;
        // Starts over from the beginning after each replacement until the key is gone, which ends
        // only if the text does not contain its own key.
        for (size_t at = model.find(cells[0]); at != std::string::npos; at = model.find(cells[0]))
            model.replace(at, cells[0].size(), cells[2]);
    }
    return model;
}

}  // namespace

void EditorScreens::Build(engine::GameObject* canvas) {
    // Comes before the furnace is built, as the board and the pools use these templates.
    rf::RegisterFurnaceTemplates();
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 0, -10});
    cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 9.6f;

    world = engine::GameObject::Create("World");
    world->AddComponent<rf::WarTimer>();
    world->AddComponent<rf::UnitContaner>();
    world->AddComponent<rf::GameMgr>();
    log = world->AddComponent<MsgLog>();
    // The board is dereferenced at once, so this name has to exist among the boards.
    furnaceGo = rf::BuildFurnace(world, *rf::FindBoard("xiaomu"));
    furnace = furnaceGo->GetComponent<rf::RongLuCtrl>();

    editorGo = rf::BuildUI_Editor(canvas);
    shopGo = rf::BuildUI_Shop(canvas);

    // Disabled, so it never builds the game's machine; the test gives it one.
    auto* fsmGo = engine::GameObject::Create("T_FsmMgr");
    fsmMgr = fsmGo->AddComponent<rf::T_FsmMgr>();
    fsmMgr->SetEnabled(false);
}

void EditorScreens::SetUp() {
    ScreenFixture::SetUp();
    // A fatal failure in the base set-up only leaves that function. Without this check the lines
    // below would use objects that may never have been built.
    if (HasFatalFailure()) return;
    editor = editorGo->GetComponent<rf::UICtrl_Editor>();
    shop = shopGo->GetComponent<rf::UICtrl_Shop>();
    rf::EventBus::instance->AddEvtListener(log, rf::EventBus::DefaultTopic);
    // Has to precede the pools, because the loop below makes one pool for each entry of the loaded
    // catalogue.
    rf::ModelService::Instance->LoadData(TranslatedCatalogue(rf::GameConfig::curr()->model));

    auto* reg = world->GetComponent<rf::UnitContaner>();
    auto pool = [&](const std::string& name, const std::string& path) {
        // Replaces a pool already registered under the name. InitPool runs on the entry stored in
        // the map, reached through the returned iterator, and not on the temporary passed in.
        reg->pools.insert_or_assign(name, rf::ObjectPool(path, world)).first->second.InitPool(0);
    };
    pool(rf::AtomCtrl::PoolName, rf::FurnaceTemplatePaths::Atom);
    for (auto& [id, vo] : rf::ModelService::Instance->dataDict) pool(id, vo.perfab);
    furnace->Init();
    ResetMachine();
    // Counts save notices of any origin, set-up steps included, so tests compare the count before
    // and after a step.
    rf::PlayerData::onSavedEvt.push_back([this](rf::PlayerData&) { ++saves; });
    Frames(1);
}

// Builds a whole new machine, so the recorders start empty. The running and heros pointers are
// refreshed with it; a copy kept from before the call must not be used.
void EditorScreens::ResetMachine() {
    using S = rf::FsmEnumStatus;
    using E = rf::FsmEvt;
    auto fsm = std::make_unique<rf::FSM_Tessary_2D>(S::Editor);
    auto editorState = std::make_shared<RecordingState>(S::Editor, fsmMgr->gameObject());
    auto runState = std::make_shared<RecordingState>(S::Running, fsmMgr->gameObject());
    auto heroState = std::make_shared<RecordingState>(S::Hero, fsmMgr->gameObject());
    // Plain pointers to shared states: the locals end with this function, so it is the machine
    // that has to keep the states alive.
    running = runState.get();
    heros = heroState.get();
    fsm->Bind(editorState);
    fsm->Bind(runState);
    fsm->Bind(heroState);
    fsm->SetPath(S::Editor, S::Running, E::Run);
    fsm->SetPath(S::Editor, S::Hero, E::Cannel);
    fsmMgr->fsm = std::move(fsm);
}

void EditorScreens::EnterEditor(const std::string& heroId) {
    // A new set on each entry. The values keep their exact types, std::string for the id and int
    // for the numbers, and a reader has to cast to those.
    params = rf::NewEvtParam();
    (*params)["HeroId"] = heroId;
    (*params)["need_ML"] = 40;
    (*params)["need_FML"] = 0;
    (*params)["need_LML"] = 0;
    furnace->SetStatus(rf::RongLuStatus::Load);
    // The parameters go in before the screen opens, since opening already depends on which hero is
    // being served.
    editor->SetEvtParam(params);
    Exec("UI://UI_Editor/Open");
}

void EditorScreens::SetItem(rf::ItemID id, int64_t n) {
    // Adds the difference to the current amount: going from 5 to 2 adds -3.
    Player().AddItem(id, n - Player().GetItem(id));
}

std::vector<rf::IRongLuObjBase*> EditorScreens::Bought() const {
    std::vector<rf::IRongLuObjBase*> out;
    // Skips empty slots and the parts the board itself placed at Init.
    for (auto& r : furnace->rongLuObjBases)
        if (r && !r->ByInit) out.push_back(r.get());
    return out;
}

rf::UIItem_Model* EditorScreens::Card(const std::string& id) const {
    for (auto& r : shop->listData)
        if (r && r->model.id == id) return r.get();
    return nullptr;
}

void EditorScreens::ScrollTo(rf::UIItem_Model* card) {
    // On null this leaves only the helper; the calling test goes on with the failure recorded.
    ASSERT_NE(card, nullptr);
    engine::RectTransform* content = shop->rectContent.get();
    auto* view = content->gameObject()->parent()->GetComponent<engine::RectTransform>();
    float room = content->rect().width - view->rect().width;
    float offset = card->transform().localPosition().x - view->rect().width / 2;
    // Turns the card's place into a share of the scrollable width. With a content of 2000, a
    // window of 1000 and a card at 900, offset is 400, room is 1000 and the position 0.4. Cards
    // near an end are clamped to 0 or 1, and a row that fits its window has no room to divide by,
    // so it stays at 0.
    shop->scrollRect->SetHorizontalNormalizedPosition(room > 0 ? std::clamp(offset / room, 0.0f, 1.0f)
                                                               : 0.0f);
    Frames(1);
}

glm::vec2 EditorScreens::ScreenOf(glm::vec2 w) const {
    return glm::vec2(cam->WorldToScreenPoint(glm::vec3(w, 0)));
}

// Moves to the start, presses, and then runs one frame per step so that each position is seen as a
// separate move. Four steps pass through a quarter, half, three quarters and the full way before
// the release at the end point.
void EditorScreens::Drag(glm::vec2 fromWorld, glm::vec2 toWorld, int steps) {
    using engine::Input;
    glm::vec2 a = ScreenOf(fromWorld), b = ScreenOf(toWorld);
    Input::InjectMouseMove(a.x, a.y);
    Input::InjectMouseDown(a.x, a.y);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
        Input::InjectMouseMove(p.x, p.y);
        Frames(1);
    }
    Input::InjectMouseUp(b.x, b.y);
    Frames(1);
}

engine::GameObject* EditorScreens::Find(const std::string& name) const {
    // The editor's tree is searched first, so a name present in both screens gives the editor's
    // object.
    for (engine::GameObject* root : {editorGo, shopGo})
        if (engine::GameObject* g = root->FindDescendant(name)) return g;
    return nullptr;
}

}  // namespace editortest
