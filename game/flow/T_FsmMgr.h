#pragma once
// Owns the game's flow machine: builds it before the first frame, sends
// ToLoad one frame later, drives it every frame, and lets screens move the
// game on with SendEvt.
#include <memory>

#include "engine/core/Component.h"
#include "framework/bus/IEvtHandle.h"
#include "game/flow/FSM_Tessary_2D.h"
#include "game/screens/FlowPort.h"

namespace rf {

class T_FsmMgr : public engine::Component, public IEvtHandle, public FlowPort {
public:
    static inline T_FsmMgr* instance = nullptr;
    // Whether quitting saves the player's data; off once the account is deleted.
    static inline bool SaveOnExit = true;

    std::unique_ptr<FSM_Tessary_2D> fsm;

    ~T_FsmMgr() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    // Quitting while a board is being edited keeps what the player placed,
    // as leaving the editor would.
    void OnApplicationQuit() override;

    void SendEvt(FsmMsg<FsmEvt> fsmMsg) override;
    FsmEnumStatus GetCurrStatus() const;
    GameFsmStatus* GetCurrStatusObj() const;
    EvtParamPtr GetCurrStatusParam() const;

    void OnEvt(GameMsg* msg) override;
    bool Enable() override { return true; }
    engine::GameObject* GetObj() const { return gameObject(); }

private:
    engine::Routine StartRoutineBody();
};

}  // namespace rf
