#pragma once
// The roster, the mission screen and the story list on the screen fixture,
// with a stand-in game flow that records the events the screens send and a
// listener that records the addresses they broadcast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/IEvtHandle.h"
#include "game/flow/T_FsmMgr.h"
#include "game/screens/UICtrl_HeroStoryList.h"
#include "game/screens/UICtrl_Heros.h"
#include "game/screens/UICtrl_MissionInfo.h"
#include "support/ScreenFixture.h"

namespace heroscreens {

struct SentEvt {
    rf::FsmEvt evt;
    rf::EvtParamPtr params;
};

class UrlRecorder : public rf::IEvtHandle {
public:
    std::vector<std::string> urls;
    void OnEvt(rf::GameMsg* m) override {
        if (auto url = rf::ReadExecUrl(*m)) urls.push_back(*url);
    }
    bool Enable() override { return true; }
};

class HeroScreensTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override;
    void SetUp() override;
    void TearDown() override;

    // Replaces the packaged heroes by the given tables (same service instance).
    static void LoadHeroes(const std::string& heroCsv, const std::string& talkCsv,
                           const std::string& storyCsv);
    // The small hero table most tests use (see HeroScreensFixture.cpp).
    static void LoadFixtureHeroes();

    // The flow stands in the given status; the next event leaves it from there.
    void FlowAt(rf::FsmEnumStatus s);
    // Sets the player's best result for a hero (raising or lowering it).
    static void SetBest(const std::string& heroId, int32_t ml);
    // Sets the last unlocked chapter of a hero (-1: none).
    static void SetStoryIdx(const std::string& heroId, int32_t idx);

    void OpenRoster() { Exec("UI://UI_Heros/Open"); }
    rf::UIItem_Hero* Card(const std::string& heroId);
    // A direct or deeper child by name, or null.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name);

    rf::UICtrl_Heros* heros = nullptr;
    rf::UICtrl_MissionInfo* mission = nullptr;
    rf::UICtrl_HeroStoryList* story = nullptr;
    std::vector<SentEvt> sent;
    UrlRecorder urls;

private:
    engine::GameObject* flowObj_ = nullptr;
};

}  // namespace heroscreens
