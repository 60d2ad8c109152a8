/*
 * Builds one state object for each step of the flow, all sharing the same root object, for
 * T_FsmMgr::Start to bind before it sets the paths between them.
 */
#include "game/flow/GameStates.h"

#include "engine/core/GameObject.h"
#include "game/flow/T_Statues_Editor.h"
#include "game/flow/T_Statues_Heros.h"
#include "game/flow/T_Statues_Load.h"
#include "game/flow/T_Statues_Login.h"
#include "game/flow/T_Statues_Runing.h"
#include "game/flow/T_StatusZero.h"

namespace rf {

std::vector<std::shared_ptr<GameFsmStatus>> CreateGameStates(engine::GameObject* root) {
    using S = FsmEnumStatus;
    // Each object is given its own status id, so a further step takes an entry here as well as its
    // paths in T_FsmMgr::Start.
    return {
        std::make_shared<T_StatusZero>(S::Zero, root),
        std::make_shared<T_Statues_Load>(S::Load, root),
        std::make_shared<T_Statues_Login>(S::Login, root),
        std::make_shared<T_Statues_Heros>(S::Hero, root),
        std::make_shared<T_Statues_MissionInfo>(S::MissionInfo, root),
        std::make_shared<T_Statues_Editor>(S::Editor, root),
        std::make_shared<T_Statues_Runing>(S::Running, root),
        std::make_shared<T_Statues_Settlement>(S::Settlement, root),
        std::make_shared<T_Statues_Sell>(S::Sell, root),
    };
}

}  // namespace rf
