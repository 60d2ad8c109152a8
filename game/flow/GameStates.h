#pragma once
#include <memory>
#include <vector>

#include "game/flow/FSM_Tessary_2D.h"

namespace rf {

// The state objects of the flow, in binding order: Zero, Load, Login, Hero,
// MissionInfo, Editor, Running, Settlement, Sell.
std::vector<std::shared_ptr<GameFsmStatus>> CreateGameStates(engine::GameObject* root);

}  // namespace rf
