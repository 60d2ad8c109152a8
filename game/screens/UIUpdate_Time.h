#pragma once
// The upgrade button for the run length (the scene gives it ItemID::Update_TimeLv).
#include "game/screens/UIUpdate_UpdateBase.h"

namespace rf {

class UIUpdate_Time : public UIUpdate_UpdateBase {};

}  // namespace rf
