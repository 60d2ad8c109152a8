#pragma once
// The editor and the shop over one real furnace board: a world camera as the
// game's (orthographic, half-height 9.6, tagged "MainCamera"), the xiaomu
// furnace with its pools, and a state-machine owner whose machine only
// records the events the editor sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/data/PlayerData.h"
#include "game/services/ModelDataVo.h"
#include "game/flow/FSM_Tessary_2D.h"
#include "support/ScreenFixture.h"

namespace rf {
class RongLuCtrl;
class T_FsmMgr;
class UICtrl_Editor;
class UICtrl_Shop;
class UIItem_Model;
class IRongLuObjBase;
}  // namespace rf

namespace editortest {

// Every bus message of "default" the test cares about.
class MsgLog : public engine::Component, public rf::IEvtHandle {
public:
    struct Seen {
        rf::Evts code;
        std::optional<std::string> url;           // ExecUrl
        std::optional<int32_t> commentLevel;      // BulletCommentPlay
        std::optional<rf::ModelDataVo> part;      // CreateModelInRonglu
    };
    std::vector<Seen> seen;
    void OnEvt(rf::GameMsg* m) override;
    bool Enable() override { return true; }
    std::vector<Seen> Of(rf::Evts c) const;
    std::vector<std::string> Urls() const;
};

// A state that writes down how it was entered.
class RecordingState : public rf::GameFsmStatus {
public:
    struct Entry {
        rf::FsmEvt evt;
        rf::EvtParamPtr params;
    };
    std::vector<Entry> entries;
    RecordingState(rf::FsmEnumStatus s, engine::GameObject* root) : rf::GameFsmStatus(s, root) {}
    std::optional<rf::FsmMsg<rf::FsmEvt>> OnEnter(rf::FsmEnumStatus, rf::FsmEvt evt, rf::EvtParamPtr p,
                                                  Machine&) override {
        entries.push_back({evt, p});
        return std::nullopt;
    }
    void OnQuit(rf::FsmEnumStatus, rf::FsmEvt, rf::EvtParamPtr, Machine&) override {}
    void OnErr(const std::exception&) override {}
};

class EditorScreens : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override;
    void SetUp() override;

    // What the editor state does on entry: the furnace loads, the screen gets
    // the parameters and its address.
    void EnterEditor(const std::string& heroId);
    // Puts the machine back at Editor, with fresh recorders.
    void ResetMachine();
    rf::PlayerData& Player() { return *rf::PlayerData::curr; }
    int64_t Item(rf::ItemID id) { return Player().GetItem(id); }
    void SetItem(rf::ItemID id, int64_t n);
    // The bought parts on the board, in scene order.
    std::vector<rf::IRongLuObjBase*> Bought() const;
    // The shop's card of a part, or null.
    rf::UIItem_Model* Card(const std::string& id) const;
    // Scrolls the shop's row so that the card sits in the middle of its window (as far as it goes).
    void ScrollTo(rf::UIItem_Model* card);
    // Screen pixels of a world point, and mouse drags on them.
    glm::vec2 ScreenOf(glm::vec2 world) const;
    void Drag(glm::vec2 fromWorld, glm::vec2 toWorld, int steps = 4);
    engine::GameObject* Find(const std::string& name) const;

    engine::Camera* cam = nullptr;
    engine::GameObject* world = nullptr;
    engine::GameObject* furnaceGo = nullptr;
    rf::RongLuCtrl* furnace = nullptr;
    engine::GameObject* editorGo = nullptr;
    engine::GameObject* shopGo = nullptr;
    rf::UICtrl_Editor* editor = nullptr;
    rf::UICtrl_Shop* shop = nullptr;
    rf::T_FsmMgr* fsmMgr = nullptr;
    RecordingState* running = nullptr;
    RecordingState* heros = nullptr;
    MsgLog* log = nullptr;
    rf::EvtParamPtr params;
    int saves = 0;
};

}  // namespace editortest
