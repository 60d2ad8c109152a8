#include "game/flow/FsmEnums.h"
