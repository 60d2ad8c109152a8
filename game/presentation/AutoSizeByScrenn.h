#pragma once
// Scales its object with the screen's width, against the 1080-pixel reference.
#include "engine/core/Component.h"

namespace rf {

class AutoSizeByScrenn : public engine::Component {
public:
    void Start() override;
};

}  // namespace rf
