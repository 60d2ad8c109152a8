#pragma once
// Load: reads the configuration texts, then the language tables, lets the
// tables translate the keys inside the configuration, and installs the
// error reporter that forwards exceptions to the host.
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameConfigDB.h"
#include "game/flow/FSM_Tessary_2D.h"

namespace rf {

class GameConfigBase;

class T_Statues_Load : public GameFsmStatus {
public:
    // The key the error reporter is registered under in the engine's log.
    static inline const std::string LogListenerKey = "T_Statues_Load.HandleLog";

    std::unique_ptr<GameConfigDB> mGameConfigMgr;
    std::string lastLogMD5;

    T_Statues_Load(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}
    ~T_Statues_Load() override;

    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override {}
    void OnErr(const std::exception& e) override;

    void OnCfgOK_Res(GameConfigBase& cfg);
    // The error reporter: an exception entry goes to the host once, and one
    // naming "reboot" restarts the scene.
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);

private:
    std::unique_ptr<GameConfig> loading_;
};

}  // namespace rf
