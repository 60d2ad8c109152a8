// The game sees its own headers and those of the floors below. A header
// reached by two spellings (its floor's root and the source folder) is read
// once: a class defined twice would not compile.
#include "engine/core/Time.h"
#include RINGFORGE_PROBE_SAME_HEADER
#include "engine/physics/PhysicsWorld2D.h"
#include "framework/util/Utils.h"
#include "game/furnace/AtomCtrl.h"

void ProbeGame(std::string& out) {
    rf::NewGuid(out, [] { return 7u; });
}
