#include "game/flow/GameStates.h"

#include "game/flow/T_StatusZero.h"

namespace rf {

std::vector<std::shared_ptr<GameFsmStatus>> CreateGameStates(engine::GameObject* root) {
    std::vector<std::shared_ptr<GameFsmStatus>> states;
    states.push_back(std::make_shared<T_StatusZero>(FsmEnumStatus::Zero, root));
    // The boot, hero, mission, editor, run, settlement and sale states join
    // here as they are built; until then leaving Zero reports the missing Load state.
    return states;
}

}  // namespace rf
