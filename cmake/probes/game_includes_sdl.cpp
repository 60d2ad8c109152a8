// Game code reaching for SDL by its own spelling.
#include <SDL.h>
