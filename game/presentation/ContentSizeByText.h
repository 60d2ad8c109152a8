#pragma once
// Keeps its rectangle the size its label would like to be.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace rf {

class ContentSizeByText : public engine::Component {
public:
    engine::Ref<engine::TextGraphic> text;             // its own label when not set
    engine::Ref<engine::RectTransform> rectTransform;  // its own when not set

    void Update() override;
};

}  // namespace rf
