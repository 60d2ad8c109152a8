// The framework reaching up to the game.
#include "game/furnace/AtomCtrl.h"
