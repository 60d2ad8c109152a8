#pragma once
// Settings for a whole subtree of the UI: its alpha multiplies into
// everything drawn below it, `interactable` false turns its buttons and
// sliders off, `blocksRaycasts` false lets the pointer through all of it.
// Fades drive its alpha.
#include "engine/core/Component.h"
#include "engine/tween/IFadeable.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public IFadeable {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    // The groups above this one have no say over its subtree.
    bool ignoreParentGroups = false;

    float alpha() const override { return alpha_; }
    void SetAlpha(float a) override;

    // The alpha the groups from go upward give it (1 without groups).
    static float AlphaAt(const GameObject* go);
    // False when a group at or above go is not interactable.
    static bool InteractableAt(const GameObject* go);
    // False when a group at or above go lets the pointer through.
    static bool BlocksRaycastsAt(const GameObject* go);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
