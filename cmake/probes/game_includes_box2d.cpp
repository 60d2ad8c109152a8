// Game code reaching for the physics backend.
#include <box2d/box2d.h>
