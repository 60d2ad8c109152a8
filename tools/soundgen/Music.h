#pragma once
// The six background loops. Each is a whole number of bars long and joins
// its end to its start without a seam.
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct Piece {
    std::string name;  // resource name under S/
    std::function<Stereo()> render;
};

const std::vector<Piece>& MusicPieces();

}  // namespace soundgen
