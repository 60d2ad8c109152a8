#pragma once
// How a looping tween plays its loops.

namespace engine {

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // every second loop plays backwards
};

}  // namespace engine
