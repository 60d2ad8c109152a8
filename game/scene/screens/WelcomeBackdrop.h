#pragma once
// The night sky behind the first scene and the welcome screen: pixel stars,
// a glow toward the horizon and the dark ground below it.
namespace engine {
class GameObject;
}

namespace rf {

// Fills root with the sky; the ground starts at groundY (reference pixels from the top).
void BuildNightSky(engine::GameObject* root, float groundY);

}  // namespace rf
