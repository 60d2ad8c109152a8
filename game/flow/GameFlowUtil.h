#pragma once
// Small steps every game state takes: addresses and banners on the bus,
// background music, reading event parameters.
#include <string>

#include "framework/fsm/EvtParam.h"

namespace rf {

// Broadcasts a screen address on "default".
void ExecUrl(const std::string& uri);
// Broadcasts a banner text.
void BigTipes(const std::string& text);
// Plays the background music loaded from resPath at volume 1, if there is a sound manager.
void PlayMusic(const std::string& resPath);
// The parameter's text when it holds a string, otherwise empty.
std::string ParamText(const EvtParamPtr& p, const std::string& key);
// The parameter as a whole number (boxed int32/int64 or a numeric text), or def.
int32_t ParamInt(const EvtParamPtr& p, const std::string& key, int32_t def = 0);

}  // namespace rf
