#pragma once
// A control that calls its onClick listeners when it is clicked: pressed
// and released over it while it is interactable.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code, as a player would (nothing happens when it is not interactable).
    void Press();
};

}  // namespace engine
