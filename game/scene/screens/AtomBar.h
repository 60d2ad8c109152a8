#pragma once
// One light bar of the running and settlement screens: a caption over a
// track whose fill takes the colour of the kind of light. The bar only shows
// amounts; it takes no taps.
#include <string>

#include "game/presentation/ScreenKit.h"
#include "game/screens/AtomType2Slider.h"

namespace rf {

// A bar group named `name` at p: the caption "txtTitle_<kind>" fills its top
// captionHeight, the bar "slider_<kind>" (barHeight high) sits below it. The
// kind in the names keeps them apart from each other and from a screen's own
// txtTitle, so a script can name each one.
AtomType2Slider BuildAtomBar(engine::GameObject* parent, const std::string& name, AtomPowerType type,
                             const kit::Place& p, float captionHeight, float barHeight, int fontSize);

}  // namespace rf
