#include "framework/fsm/FSM.h"
