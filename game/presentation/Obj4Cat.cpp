#include "game/presentation/Obj4Cat.h"
