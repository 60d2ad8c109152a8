#pragma once
// The upgrade button for the power limit of launched atoms (the scene gives it ItemID::Update_MlMaxLv).
#include "game/screens/UIUpdate_UpdateBase.h"

namespace rf {

class UIUpdate_MLMax : public UIUpdate_UpdateBase {};

}  // namespace rf
