#pragma once
// The upgrade button for the reflections the aiming line shows (the scene gives it ItemID::Update_RayLv).
#include "game/screens/UIUpdate_UpdateBase.h"

namespace rf {

class UIUpdate_Ray : public UIUpdate_UpdateBase {};

}  // namespace rf
