#pragma once
// Small steps every game state takes: addresses and banners on the bus,
// background music. Event parameters are read with framework/fsm/EvtParam.h.
#include <string>

#include "framework/fsm/EvtParam.h"

namespace rf {

// Broadcasts a screen address on "default".
void ExecUrl(const std::string& uri);
// Broadcasts a banner text.
void BigTipes(const std::string& text);
// Plays the background music loaded from resPath at volume 1, if there is a sound manager.
void PlayMusic(const std::string& resPath);

}  // namespace rf
