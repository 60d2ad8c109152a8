#pragma once
// One layout of a canvas tree: anchor references brought up to date, then
// for the horizontal and then the vertical axis the elements' sizes worked
// out children first and the controllers run parents first (a self-sizing
// controller before the groups on the same object). Changes made while it
// runs do not mark the canvas for another layout.
namespace engine {

class GameObject;

class LayoutPass {
public:
    static void Run(GameObject* root);
    static bool running() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

}  // namespace engine
