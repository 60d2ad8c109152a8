#pragma once
// The short sounds: interface and furnace effects and the three result chimes.
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct Effect {
    std::string name;  // resource name under S/
    std::function<Stereo()> render;
};

const std::vector<Effect>& Effects();

}  // namespace soundgen
