#pragma once
// Hero: the roster of heroes with the side panel; the first visit of the
// player's whole history greets with a tip.
#include "game/flow/FSM_Tessary_2D.h"

namespace rf {

class T_Statues_Heros : public GameFsmStatus {
public:
    // The greeting's text, percent-encoded into the tip's address.
    static inline const char* GreetingTitle = "铸造师";
    static inline const char* GreetingMsg =
        "<color=yellow>设计熔炉</color>，<color=yellow>解锁故事</color>，<color=yellow>揭示真相</color>，我们开始铸造魔光之戒吧！";

    T_Statues_Heros(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}
    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnErr(const std::exception&) override {}
};

// MissionInfo: one hero's request, with start and cancel.
class T_Statues_MissionInfo : public GameFsmStatus {
public:
    static inline const char* RequestUpdated = "勇者的要求更新了";

    T_Statues_MissionInfo(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}
    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnIng(float now) override;
    void OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnErr(const std::exception&) override {}
};

}  // namespace rf
