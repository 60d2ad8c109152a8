#include "game/presentation/DebugObj.h"
