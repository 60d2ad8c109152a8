#pragma once
// The frame-rate counter: the profile manager's average every frame.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_FPS : public engine::Component {
public:
    engine::TextGraphic* fps = nullptr;

    void Update() override;

    // A float as the counter writes it: the shortest decimal that reads back the same ("60", "59.5").
    static std::string Format(float v);
};

}  // namespace rf
