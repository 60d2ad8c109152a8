#pragma once
// The Escape key: closes the dialog on top, or goes back where a back button
// is shown, by pressing that button as a player would.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace rf {

class BackKey : public engine::Component {
public:
    // The buttons Escape presses, "screen/button", the dialog drawn on top first.
    static const std::vector<std::string>& Order();

    void Start() override;
    void Update() override;
    // Presses the first shown, usable button of the order; false when there is none.
    bool Back();

private:
    std::vector<engine::Ref<engine::Button>> buttons_;  // parallel to Order(), empty where missing
    void Collect();
};

}  // namespace rf
