#pragma once
// The ring badge every screen that shows a ring places: a card tinted by the
// ring's level with the ring's picture, the level code in the corner and the
// ring's name under it.
#include <string>

#include "game/presentation/ScreenKit.h"

namespace rf {

class UICtrl_RingInfo;

// A badge named `name` at p; the card is square and takes the smaller side of p.
UICtrl_RingInfo* BuildRingInfo(engine::GameObject* parent, const std::string& name, const kit::Place& p);

}  // namespace rf
