#pragma once
// How a furnace board looks: the furnace's inner wall behind it, the iron
// frame round it and the beams of its inner walls. Pictures only: nothing
// here has a collider, so the look never changes the simulation.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace rf {

// The number of board backdrops the art provides (T/Board/0 ..).
inline constexpr int kBoardBackdrops = 4;
// The main camera's view in world units (1080 x 1920 reference pixels, 100 a unit).
inline constexpr glm::vec2 kBackdropSize{10.8f, 19.2f};

// "Backdrop": picture T/Board/<index mod kBoardBackdrops> filling the
// camera's view round the furnace's origin, under everything else.
engine::GameObject* BuildBackdrop(engine::GameObject* furnace, int index);
// "Frame": the iron frame whose inside edge is the board's edge; corners
// kept, edges tiled about one rivet per world unit.
engine::GameObject* BuildFrame(engine::GameObject* furnace, glm::vec2 innerHalf, float thickness);
// Replaces the plain look of a wall scaled to `size` with a beam along its
// long side: end caps kept, the middle tiled.
void DressWall(engine::GameObject* wall, glm::vec2 size);
// Hides the plain look of a wall that the frame draws.
void HideWallLook(engine::GameObject* wall);

}  // namespace rf
