#include "game/screens/UICtrl_HighScope.h"
