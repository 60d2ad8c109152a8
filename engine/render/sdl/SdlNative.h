#pragma once
// The SDL objects behind the drawing's handles. Only the SDL backends (the
// sdl folders of the engine's modules) and the engine tests include this.
#include <SDL.h>

#include "engine/core/NativeHandle.h"

namespace engine {
template <>
struct NativeOf<native::Renderer> { using type = SDL_Renderer; };
template <>
struct NativeOf<native::Surface> { using type = SDL_Surface; };
template <>
struct NativeOf<native::Texture> { using type = SDL_Texture; };
template <>
struct NativeOf<native::RenderVertex> { using type = SDL_Vertex; };
template <>
struct NativeOf<native::RenderRect> { using type = SDL_Rect; };
}  // namespace engine
